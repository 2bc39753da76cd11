#pragma once
// The navigation lights of a traffic ship: every 5 s, while the player's ship is
// within 500 m (measured on the sea, over x and z), the light set that matches the
// ship's state (anchored, or by its thrust); farther off every set is dark. A light
// type chosen for all traffic (`currentLight`) overrides the automatic choice.
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "vessel/ShipEffectsController.h"

namespace bm {

class PropShipController;

class PropShipEffectsController : public Component {
  BM_COMPONENT(PropShipEffectsController)
 public:
  using LightType = ShipEffectsController::LightType;
  static constexpr float kLightDistance = 500;  // m

  struct LightObj {
    std::vector<Ref<GameObject>> obj;  // the objects that make up one light set
    template <class V>
    void VisitFields(V& v) {
      v("obj", obj);
    }
  };

  // Shared by every traffic ship.
  static inline LightType currentLight = LightType::AUTO;

  Ref<PropShipController> propShipController;
  std::vector<LightObj> lightsArray;  // by light type, ANCHORED first

  template <class V>
  void VisitFields(V& v) {
    v("propShipController", propShipController);
    v("lightsArray", lightsArray);
  }

  // The light set for a ship's state: anchored, or by its thrust.
  static LightType ForState(bool anchored, int thrust);
  // Whether the player's ship is near enough for the lights (distance over the sea).
  static bool WithinLightDistance(Vec3 traffic, Vec3 player);

  void AutoRepeating();
  void EnableLight(LightType light, bool saveCurrentLight);

  void Awake() override;

 private:
  void AllDark();
};

}  // namespace bm
