#include "traffic/PropShipEffectsController.h"

#include "platform/core/GameObject.h"
#include "traffic/PropShipController.h"
#include "vessel/ShipController.h"

namespace bm {

namespace {
constexpr float kRepeatPeriod = 5;  // s
}  // namespace

PropShipEffectsController::LightType PropShipEffectsController::ForState(bool anchored, int thrust) {
  if (anchored) return LightType::ANCHORED;
  switch (static_cast<Ship::Thrust>(thrust)) {
    case Ship::Thrust::BACKWARD: return LightType::RESTRICTED_MANEUVERABILITY;
    case Ship::Thrust::OFF: return LightType::NOT_UNDER_COMMAND;
    default: return LightType::UNDERWAY;
  }
}

bool PropShipEffectsController::WithinLightDistance(Vec3 traffic, Vec3 player) {
  // Over the sea's plane: a height difference does not hide a ship's lights, and a
  // ship far off along z is as far as one off along x.
  const float dx = traffic.x - player.x, dz = traffic.z - player.z;
  return dx * dx + dz * dz <= kLightDistance * kLightDistance;
}

void PropShipEffectsController::Awake() { InvokeRepeating(&PropShipEffectsController::AutoRepeating, 0, kRepeatPeriod); }

void PropShipEffectsController::AutoRepeating() {
  PropShipController* prop = propShipController.get();
  ShipController* player = ShipController::instance.get();
  // Until the traffic ship has its motion model (its first frame) it has no state.
  if (!prop || !prop->ship || !player) return;
  if (!WithinLightDistance(prop->transform().position(), player->transform().position())) {
    AllDark();
    return;
  }
  EnableLight(ForState(prop->ship->anchored, static_cast<int>(prop->ship->thrust)), false);
}

void PropShipEffectsController::AllDark() {
  for (const LightObj& set : lightsArray)
    for (const Ref<GameObject>& o : set.obj)
      if (GameObject* go = o.get()) go->SetActive(false);
}

void PropShipEffectsController::EnableLight(LightType light, bool saveCurrentLight) {
  if (saveCurrentLight) currentLight = light;
  if (currentLight != LightType::AUTO) CancelInvoke(&PropShipEffectsController::AutoRepeating);
  AllDark();
  const int index = static_cast<int>(light);
  if (index >= static_cast<int>(lightsArray.size())) return;
  if (index >= 0) {
    for (const Ref<GameObject>& o : lightsArray[static_cast<size_t>(index)].obj)
      if (GameObject* go = o.get()) go->SetActive(true);
  } else if (light == LightType::AUTO) {
    InvokeRepeating(&PropShipEffectsController::AutoRepeating, 0, kRepeatPeriod);
  }
}

BM_REGISTER_COMPONENT(PropShipEffectsController)

}  // namespace bm
