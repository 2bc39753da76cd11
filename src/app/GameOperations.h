#pragma once
// The operations that keys, gamepad controls and the interface's buttons call by
// name (platform/core/Operations.h): the HUD's own when a HUD is in the scene,
// otherwise straight to the player's ship and the camera, so the keyboard sails a
// ship in any scene that has one.
//
//   ThrustStep(+1/-1)  Helm(-1/0/+1)  StopShip  ChangeAnchor  ChangeLight  PlayHorn
//   ChangeCamera  CenterCamera  ChangeFixedFreeCamera  ZoomInOut(step, 0 to stop)
//   ToggleMap  TogglePause  CycleTimeScale  TimeFaster  TimeSlower  OnTouchArea(bool)
//
// A component registering the same name later (the HUD, say) answers instead
// while it lives.
//
// Besides, it is the camera's touch area until the HUD draws one: a touch that
// begins on no widget turns the camera, one that begins on a widget never does;
// the wheel zooms unless a scroll view under the pointer takes it.
#include "platform/core/ComponentRegistry.h"

namespace bm {

class GameOperations : public Component {
  BM_COMPONENT(GameOperations)
 public:
  static constexpr int kWheelStep = 6;  // metres of orbit distance per wheel step

  void Awake() override;
  void Update() override;

 private:
  int keyZoom_ = 0;      // the zoom asked for by keys, held
  bool wheelZoom_ = false;  // the wheel zoomed last frame
};

}  // namespace bm
