#pragma once
// The effects of a traffic ship. Its navigation lights: every 5 s, while the
// player's ship is within 500 m (measured on the sea, over x and z), the light set
// that matches the ship's state (anchored, or by its thrust), from sunset to
// sunrise and in rain, snow or a storm (vessel/NavLightHours.h); farther off, and
// by day in clear air, every set is dark. A light type chosen for all traffic (`currentLight`) overrides the
// automatic choice. Its wake, spray and smoke follow the same regimes as the
// player's (vessel/ShipParticles.h); a ship on a path counts as under way at slow
// ahead while it moves and as stopped while it lies still.
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "vessel/ShipEffectsController.h"
#include "vessel/ShipParticles.h"

namespace bm {

class PropShipController;

class PropShipEffectsController : public Component {
  BM_COMPONENT(PropShipEffectsController)
 public:
  using LightType = ShipEffectsController::LightType;
  // Three nautical miles: how far a ship's sidelights and stern light carry at sea.
  // Every ship within the spawner's ring (culled beyond 4600 m) shows them.
  static constexpr float kLightDistance = 5556;  // m

  using LightObj = ShipEffectsController::LightObj;

  // Shared by every traffic ship.
  static inline LightType currentLight = LightType::AUTO;

  Ref<PropShipController> propShipController;
  std::vector<LightObj> lightsArray;  // by light type, ANCHORED first
  ShipParticles particles;

  template <class V>
  void VisitFields(V& v) {
    v("propShipController", propShipController);
    v("lightsArray", lightsArray);
    particles.VisitFields(v);
  }

  // The light set for a ship's state: anchored, or by its thrust.
  static LightType ForState(bool anchored, int thrust);
  // Whether the player's ship is near enough for the lights (distance over the sea).
  static bool WithinLightDistance(Vec3 traffic, Vec3 player);

  void AutoRepeating();
  void EnableLight(LightType light, bool saveCurrentLight);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void AllDark();
  Vec3 lastPosition_{0};
  bool placed_ = false;
  ShipThrust lastThrust_ = ShipThrust::OFF;
};

}  // namespace bm
