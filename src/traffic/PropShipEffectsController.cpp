#include "traffic/PropShipEffectsController.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"
#include "traffic/PropShipController.h"
#include "vessel/NavLightHours.h"
#include "vessel/ShipController.h"
#include "weather/WeatherSystem.h"

namespace bm {

namespace {
constexpr float kRepeatPeriod = 5;  // s
}  // namespace

PropShipEffectsController::LightType PropShipEffectsController::ForState(bool anchored, int thrust) {
  return ShipEffectsController::ForState(anchored, thrust);
}

bool PropShipEffectsController::WithinLightDistance(Vec3 traffic, Vec3 player) {
  // Over the sea's plane: a height difference does not hide a ship's lights, and a
  // ship far off along z is as far as one off along x.
  const float dx = traffic.x - player.x, dz = traffic.z - player.z;
  return dx * dx + dz * dz <= kLightDistance * kLightDistance;
}

void PropShipEffectsController::Awake() {
  particles.random.Seed(Random::LookSeed());
  InvokeRepeating(&PropShipEffectsController::AutoRepeating, 0, kRepeatPeriod);
}

void PropShipEffectsController::Start() { particles.PauseWake(); }

void PropShipEffectsController::Update() {
  PropShipController* prop = propShipController.get();
  Ship* ship = prop ? prop->ship.get() : nullptr;
  const float dt = Time::deltaTime();
  if (!ship || dt <= 0) return;
  const Vec3 here = prop->transform().position();
  ShipMotion motion;
  if (prop->pathMode()) {
    // The path moves the ship without its body: its speed is how far it went.
    const Vec3 d = placed_ ? here - lastPosition_ : Vec3(0);
    motion.speed = std::sqrt(d.x * d.x + d.z * d.z) / dt;
    motion.thrust = motion.speed > 0.1f ? ShipThrust::MIN : ShipThrust::OFF;
  } else {
    const Rigidbody* rb = prop->rb.get();
    const Vec3 v = rb ? rb->velocity() : Vec3(0);
    motion.speed = std::sqrt(v.x * v.x + v.z * v.z);
    motion.thrust = ship->thrust;
  }
  // The ship's own change marker is the traffic controller's; the effects keep
  // the level they last saw.
  motion.thrustChanged = motion.thrust != lastThrust_;
  lastThrust_ = motion.thrust;
  motion.anchored = ship->anchored;
  lastPosition_ = here;
  placed_ = true;
  const WeatherSystem* weather = WeatherSystem::instance.get();
  const float hour = weather ? weather->GetTime() : 0;
  particles.Update(motion, dt, weather ? &hour : nullptr);
}

void PropShipEffectsController::AutoRepeating() {
  PropShipController* prop = propShipController.get();
  ShipController* player = ShipController::instance.get();
  // Until the traffic ship has its motion model (its first frame) it has no state.
  if (!prop || !prop->ship || !player) return;
  if (!WithinLightDistance(prop->transform().position(), player->transform().position()) ||
      !NavLightHours::CalledForNow()) {
    AllDark();
    return;
  }
  EnableLight(ForState(prop->ship->anchored, static_cast<int>(prop->ship->thrust)), false);
}

void PropShipEffectsController::AllDark() { ShipEffectsController::ShowGroup(lightsArray, LightType::OFF); }

void PropShipEffectsController::EnableLight(LightType light, bool saveCurrentLight) {
  if (saveCurrentLight) currentLight = light;
  if (currentLight != LightType::AUTO) CancelInvoke(&PropShipEffectsController::AutoRepeating);
  ShipEffectsController::ShowGroup(lightsArray, light);
  if (static_cast<int>(light) >= static_cast<int>(lightsArray.size())) return;
  if (light == LightType::AUTO) {
    InvokeRepeating(&PropShipEffectsController::AutoRepeating, 0, kRepeatPeriod);
  }
}

BM_REGISTER_COMPONENT(PropShipEffectsController)

}  // namespace bm
