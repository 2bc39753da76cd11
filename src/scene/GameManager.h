#pragma once
// Wires the game scene together once the loader has created its list: points the
// camera at the player's ship, sets up the weather and, in free sailing, places the
// ship at the chosen port (or in open water) with a random weather and hour; then
// the screen fades in.
#include <string_view>

#include "platform/core/ComponentRegistry.h"

namespace bm {

class HudManager;
class ShipController;
class CameraController;

class GameManager : public Component {
  BM_COMPONENT(GameManager)
 public:
  // The port id of the open-water start.
  static constexpr std::string_view kOceanPortId = "Ocean_Europe";
  // Where a voyage starts when the stored port names no port of the world.
  static constexpr std::string_view kDefaultPortId = "Default_Europe";

  static inline Ref<GameManager> instance;

  Ref<HudManager> hudManager;
  Ref<ShipController> shipController;
  Ref<CameraController> cameraController;

  void Awake() override;
  void OnDestroy() override;

  // The loader's onLoadDone handler.
  void Setup();

  // The berth for a port id ("<port>_<region>") in the world's port directory: the
  // special berth, or an ordinary one other than the last. None when nothing matches.
  static Transform* GetDockTransform(std::string_view id, bool isSpecial);

  // A random hour of the day for free sailing, in [0, 24).
  static float RandomHour();
  // An hour drawn from [0, 24] as an hour of the day: 24:00 is 0:00.
  static float HourOfDay(float drawn);

 private:
  void PlaceForFreeSailing();
};

}  // namespace bm
