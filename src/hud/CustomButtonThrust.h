#pragma once
// How the thrust lever and the helm buttons look: the pressed button grows, the
// level bars light up to the thrust step shown, and the tints mark the active side.
// The lever counts presses itself and clamps like the ship's thrust, so both stay
// in step as long as every press reaches both.
#include <array>

#include "hud/HudElements.h"
#include "platform/core/ComponentRegistry.h"

namespace bm {

class CustomButtonThrust : public Component {
  BM_COMPONENT(CustomButtonThrust)
 public:
  // [0] the button (scaled while pressed), [2] its tint; [1] is the button's frame.
  struct ButtonImages {
    HudImage button, frame, tint;
    float scale = 1;
  };
  ButtonImages thrustUp, thrustDown, helmRight, helmLeft;
  std::array<HudImage, 2> listBtnRightLeft;  // [0] starboard highlight, [1] port; [0]'s colour is the active tint
  std::array<HudImage, 3> listToggleUpDown;  // level bars: [0] slow ahead, [1] full ahead, [2] astern
  int toggleIndex = 0;                       // thrust level shown, -1..2

  template <class V>
  void VisitFields(V& v) {
    v("activeTint", activeTint, Range{0, 1, OutOfRange::Clamp});
    v("leverTint", leverTint, Range{0, 1, OutOfRange::Clamp});
  }

  void Awake() override;

  // Press and release of the thrust buttons: +1 ahead, -1 astern; other values do nothing.
  void ToggleThrustDown(int dir);
  void ToggleThrustUp(int dir);
  // Press and release of the helm buttons: -1 port, +1 starboard.
  void BtnHeadingDown(int dir);
  void BtnHeadingUp(int dir);

 private:
  ButtonImages* HelmSide(int dir);
  Vec4 activeTint{0.35f, 0.85f, 1, 1};  // the helm highlight's colour
  Vec4 leverTint{0.35f, 0.85f, 1, 1};   // the level bars' colour
};

}  // namespace bm
