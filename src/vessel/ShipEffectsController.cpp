/*
 * Drives a vessel's lamps and particles from the state of its Ship. Each frame Update passes
 * speed, thrust and anchoring to the particles and then serves the pending sink requests. Lamps
 * follow a separate path: a repeating timer calls AutoRepeating, which picks a group and shows it
 * through EnableLight. CurrentLight holds the lasting choice and litLight what was last requested
 * for display, so the timer can change lamps without ending AUTO.
 */
#include "vessel/ShipEffectsController.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/core/Random.h"
#include "vessel/NavLightHours.h"
#include "vessel/ShipController.h"
#include "weather/WeatherSystem.h"

namespace bm {

ShipEffectsController::LightType ShipEffectsController::ForState(bool anchored, int thrust) {
  // Being anchored outranks the thrust level, so an anchored vessel shows the anchor lamps even
  // with thrust set.
  if (anchored) return LightType::ANCHORED;
  switch (static_cast<ShipThrust>(thrust)) {
    case ShipThrust::BACKWARD: return LightType::RESTRICTED_MANEUVERABILITY;
    case ShipThrust::OFF: return LightType::NOT_UNDER_COMMAND;
    default: return LightType::UNDERWAY;
  }
}

void ShipEffectsController::ShowGroup(const std::vector<LightObj>& groups, LightType light) {
  // Everything goes dark before the chosen group is lit, so an object shared by two groups still
  // ends up on.
  for (const LightObj& group : groups)
    for (const Ref<GameObject>& o : group.obj)
      if (GameObject* go = o.get()) go->SetActive(false);
  const int index = static_cast<int>(light);
  // A light type with no group of its own leaves all lamps off.
  if (index < 0 || index >= static_cast<int>(groups.size())) return;
  for (const Ref<GameObject>& o : groups[static_cast<std::size_t>(index)].obj)
    if (GameObject* go = o.get()) go->SetActive(true);
}

void ShipEffectsController::Awake() {
  particles.random.Seed(Random::LookSeed());
  if (GameObject* sink = psSinkParent.get()) sink->SetActive(false);
  // Takes the second system of each group. An empty reference stands in for a short group, so that
  // indices 0, 1 and 2 still mean front, middle and back in SinkParticlesUpdate.
  for (const auto* group : {&psSinkFront, &psSinkMiddle, &psSinkBack})
    mainModuleSink.push_back(group->size() > 1 ? (*group)[1] : Ref<ParticleSystem>());
}

void ShipEffectsController::Start() {
  ShipController* controller = shipController.get();
  // ShipController::Awake may be what finds the body, so it is read here and not in this class's
  // Awake.
  if (controller) targetRb = controller->rb;
  particles.PauseWake();
  if (controller) {
    controller->shipEffectsObj = &gameObject();
    controller->shipEffectsController = this;
  }
  InvokeRepeating(&ShipEffectsController::AutoRepeating, kAutoLightPeriod, kAutoLightPeriod);
  // Called once directly because the timer first fires only after a full period.
  AutoRepeating();
}

float ShipEffectsController::HorizontalSpeed() const {
  const Rigidbody* rb = targetRb.get();
  if (!rb) return 0;
  const Vec3 v = rb->velocity();
  return std::sqrt(v.x * v.x + v.z * v.z);
}

void ShipEffectsController::Update() {
  if (MeshRenderer* foam = particles.meshRenderer.get(); foam && !foam->enabled()) foam->SetEnabled(true);
  ShipController* controller = shipController.get();
  if (Ship* ship = controller ? controller->ship.get() : nullptr) {
    // The change flag has to be computed before the next line copies thrust over previousThrust;
    // the other way round, no change would ever be seen.
    ShipMotion motion{HorizontalSpeed(), ship->thrust, ship->anchored, ship->previousThrust != ship->thrust};
    ship->previousThrust = ship->thrust;
    const WeatherSystem* weather = WeatherSystem::instance.get();
    const float hour = weather ? weather->GetTime() : 0;
    particles.Update(motion, Time::deltaTime(), weather ? &hour : nullptr);
  }
  SinkParticlesUpdate();
}

void ShipEffectsController::SinkParticlesUpdate() {
  struct Request {
    // A reference, so clearing it resets the member and each request is served once.
    bool& flag;
    std::size_t module;
    const std::vector<Ref<ParticleSystem>>& systems;
  };
  for (const Request& r : {Request{playPsSinkFront, 0, psSinkFront}, Request{playPsSinkMiddle, 1, psSinkMiddle},
                           Request{playPsSinkBack, 2, psSinkBack}}) {
    if (!r.flag) continue;
    r.flag = false;
    // Saving OFF as the lasting choice also cancels the timer, which would otherwise light the
    // lamps of a sinking vessel again.
    EnableLight(LightType::OFF, true);
    if (ParticleSystem* m = mainModuleSink[r.module].get()) m->main().loop = true;
    for (const Ref<ParticleSystem>& ps : r.systems)
      if (ParticleSystem* p = ps.get()) p->Play();
  }
  // Handled after the start requests, so a start and a stop in the same frame leave the main
  // systems not looping.
  if (stopPsSink) {
    stopPsSink = false;
    for (const Ref<ParticleSystem>& m : mainModuleSink)
      if (ParticleSystem* p = m.get()) p->main().loop = false;
  }
}

void ShipEffectsController::EnableLight(LightType light, bool saveCurrentLight) {
  if (saveCurrentLight) CurrentLight = light;
  // Relies on CurrentLight having been updated just above. A refresh from the timer does not save
  // its light, so CurrentLight stays AUTO and the timer survives.
  if (CurrentLight != LightType::AUTO) CancelInvoke(&ShipEffectsController::AutoRepeating);
  litLight = light;
  ShowGroup(lightsArray, light);
  if (static_cast<int>(light) >= static_cast<int>(lightsArray.size())) return;
  if (light == LightType::AUTO) {
    // Cancelling first avoids a second timer when AUTO is chosen again. The direct call re-enters
    // EnableLight with a concrete light, never AUTO, so the recursion ends there.
    CancelInvoke(&ShipEffectsController::AutoRepeating);
    InvokeRepeating(&ShipEffectsController::AutoRepeating, kAutoLightPeriod, kAutoLightPeriod);
    AutoRepeating();
  }
}

void ShipEffectsController::AutoRepeating() {
  const ShipController* controller = shipController.get();
  const Ship* ship = controller ? controller->ship.get() : nullptr;
  if (!ship) return;  // a vessel the catalogue lacks has no state to show
  // By day in clear air the rule shows no lamps; the choice stays AUTO.
  const LightType choice = NavLightHours::CalledForNow() ? ForState(ship->anchored, static_cast<int>(ship->thrust))
                                                         : LightType::OFF;
  EnableLight(choice, false);
}

BM_REGISTER_COMPONENT(ShipEffectsController)

}  // namespace bm
