#include "traffic/PropShipController.h"

#include <cctype>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "scene/Loader.h"
#include "traffic/KeepClearWaters.h"
#include "traffic/PathFollow.h"
#include "vessel/ShipRules.h"
#include "weather/WeatherSystem.h"

namespace bm {

namespace {

constexpr float kRayHeight = 5;        // m, world height the rays start at
constexpr float kProbePeriod = 0.2f;   // s between the probes of an obstacle turn
constexpr float kTimedTurn = 5;        // s of a random turn
constexpr std::uint32_t kAllButLayer9 = ~PropShipController::kLayer9;

std::string Lower(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

// A distance of exactly 0 is a ray that starts inside a collider: never close.
bool Closer(float d, int limit) { return d > 0 && d < static_cast<float>(limit); }

// A keep-out zone is edged by thin walls tagged "Shoal" round the middle of what it
// guards (its parent: an island's or a harbour's origin). A ray that meets an edge
// going out, away from that middle, comes from a ship inside the zone: the edge is
// her way out to sea, not an obstacle, or it would hold her along the shore.
bool LeavesKeepOutZone(const Physics::RaycastHit& hit, Vec3 direction) {
  const auto* wall = dynamic_cast<const BoxCollider*>(hit.collider);
  if (!wall || !wall->gameObject().CompareTag("Shoal")) return false;
  const Transform& t = wall->transform();
  const Transform* middle = t.parent();
  if (!middle) return false;
  const Vec3 size = wall->size();
  Vec3 across = t.TransformDirection(size.x < size.z ? Vec3(1, 0, 0) : Vec3(0, 0, 1));
  if (glm::dot(across, t.position() - middle->position()) < 0) across = -across;
  return glm::dot(direction, across) > 0;
}

}  // namespace

std::string PropShipController::CatalogueKey(const std::string& objectName) {
  std::vector<std::string> pieces{""};
  for (char ch : objectName) {
    if (ch == '_') pieces.emplace_back();
    else pieces.back() += ch;
  }
  std::string last = Lower(pieces.back());
  last = last.substr(0, last.find('('));
  if (pieces.size() < 3) return last;
  return Lower(pieces[pieces.size() - 2]) + "_" + last;
}

void PropShipController::Awake() {
  myTransform = &transform();
  if (!rb) rb = GetComponent<Rigidbody>();
}

void PropShipController::Start() {
  const std::string key = CatalogueKey(gameObject().name);
  if (Loader* loader = Loader::instance.get()) shipItem = loader->LoadShip(key);
  if (!shipItem) {
    LogError("PropShipController: traffic ship \"", key, "\" is not in the ship catalogue; it stays where it is");
  } else if (!rb) {
    LogError("PropShipController: traffic ship \"", key, "\" has no rigid body; it stays where it is");
  } else {
    ship = std::make_unique<Ship>(rb.get(), shipItem->mass, shipItem->maxSpeed, Ref<Transform>(), false,
                                  buoyancyPointsOffset, buoyancyOffsetY, angularVelocity, backParticles,
                                  Ref<Transform>(), buoyancyCurve, buoyancyPoints, Ref<Animation>());
    ship->anchored = false;
  }
  StartRoutine(NavigationAI());
  StartRoutine(SetupNavLights());
  if (startThrustOff) ForceThrust(Ship::Thrust::OFF);
}

void PropShipController::Update() {
  if (pathMode()) WakeCheck();
  else if (ship && !waitForOrders) ship->CustomUpdate();
  updateLightTime += Time::deltaTime();
  if (updateLightTime > updateLightRate) {
    updateLightTime = 0;
    Lights();
  }
}

void PropShipController::FixedUpdate() {
  // A ship waiting for orders lies as placed: only the water's drag on her body holds her.
  if (pathMode() || !ship || waitForOrders) return;
  ship->CustomFixedUpdate();
  CountStill();
  verifyCollTime += Time::fixedDeltaTime();
  if (verifyCollTime > verifyCollRate) {
    verifyCollTime = 0;
    RaycastTest();
  }
}

void PropShipController::CountStill() {
  constexpr float kStillSpeed = 0.3f;  // m/s over the ground
  const Vec3 v = rb ? rb->velocity() : Vec3(0);
  // Still in front of an obstacle; a big hull gathering way in open water is not stuck.
  if (hitSomething && v.x * v.x + v.z * v.z < kStillSpeed * kStillSpeed) stillTime += Time::fixedDeltaTime();
  else stillTime = 0;
  if (stillTime > kStuckTime) stuck = true;
}

void PropShipController::ForceThrustMin() {
  thrustMin = true;
  waitForOrders = false;
  ForceThrust(Ship::Thrust::MIN);
}

void PropShipController::StopShip() {
  stopped = true;
  ForceThrust(Ship::Thrust::OFF);
  if (PathFollow* path = pathFollow.get()) {
    path->stopShip = true;
    path->timeToRestart = 0;
  }
}

void PropShipController::ForceThrust(Ship::Thrust t) {
  if (!ship) return;
  ship->previousThrust = ship->thrust;
  ship->thrust = t;
}

void PropShipController::ChangeThrust(int dir) {
  if (!ship) return;
  ship->previousThrust = ship->thrust;
  ship->thrust = ShipRules::StepThrust(ship->thrust, dir);
}

void PropShipController::Lights() {
  if (!diffuseMat) return;
  std::optional<float> hour;
  if (WeatherSystem* weather = WeatherSystem::instance.get()) hour = weather->GetTime();
  diffuseMat->SetFloat("_EmissionStrength", ShipRules::HullEmission(hour));
}

bool PropShipController::CastRay(int index, std::uint32_t mask, Physics::RaycastHit& hit) {
  const Transform& t = transform();
  const Vec3 forward = t.forward();
  Vec3 origin;
  float length;
  if (index == 0) {
    rayDir = Vec3(forward.x, 0, forward.z);
    origin = Vec3(t.position().x + rayStartOffset * rayDir.x, kRayHeight, t.position().z + rayStartOffset * rayDir.z);
    length = static_cast<float>(rayDistance);
  } else {
    const Vec3 side = index == 1 ? t.right() : -t.right();
    rayDir = forward + 0.5f * side;
    rayDir.y = 0;
    origin = t.position() + static_cast<float>(rayStartOffset) * forward;
    origin.y = kRayHeight + rayStartOffset * forward.y;
    length = static_cast<float>(rayDistance / 2);
  }
  // Only the layer-9 test meets triggers: the keep-out zones are triggers on layer 9.
  const bool keepOut = mask == kLayer9;
  return Physics::Raycast(origin, rayDir, hit, length, mask, keepOut, &gameObject()) &&
         !(keepOut && LeavesKeepOutZone(hit, rayDir));
}

void PropShipController::RaycastTest() {
  if (!ship || waitForOrders) return;
  layerMask = ~layerMask;
  if (!hitSomething) ChangeThrust(+1);
  hitSomething = false;
  for (int index = 0; index < 3; ++index)
    if (CastRay(index, layerMask, raycastHit) && raycastHit.gameObject != &gameObject()) RaycastHitBehaviour(index);
  // What the rays of this test or the last (the other layers) met comes first:
  // their turns and stops are not undone here.
  const bool raysHit = hitSomething;
  if (raysHit || raysHitBefore_) keepingClear = false;
  else TurnFromKeptWaters();
  raysHitBefore_ = raysHit;
}

void PropShipController::TurnFromKeptWaters() {
  const KeepClearWaters* waters = KeepClearWaters::instance.get();
  const Transform& t = transform();
  const Vec2 at(t.position().x, t.position().z);
  const Vec2 bow(t.forward().x, t.forward().z), right(t.right().x, t.right().z);
  if (!waters || waters->Keeps(gameObject())) return;
  const KeepClear area = waters->Area();
  // Within her look-ahead of the waters with her bow towards them (or inside them
  // with her bow further in): she turns until she heads along or away from them.
  const Vec2 away = area.Away(at);
  const bool closing = area.Clearance(at) < waters->lookAhead && glm::dot(bow, away) < 0;
  if (!closing) {
    if (keepingClear) ship->sideDir = 0;
    keepingClear = false;
    return;
  }
  // Like an obstacle: slow ahead, no climbing to full ahead meanwhile.
  hitSomething = true;
  keepingClear = true;
  if (ship->thrust != Ship::Thrust::MIN) ForceThrust(Ship::Thrust::MIN);
  if (headingRoutine) StopRoutine(headingRoutine);
  headingRoutine = {};
  int dir = glm::dot(away, right) >= 0 ? +1 : -1;
  if (ship->SpeedKnot() < 0) dir = -dir;
  ship->sideDir = dir;
}

void PropShipController::RaycastHitBehaviour(int index) {
  if (!ship) return;
  const float d = raycastHit.distance;
  hitSomething = true;
  if (ship->thrust == Ship::Thrust::MAX) ForceThrust(Ship::Thrust::MIN);
  if (index == 0) {
    if (Closer(d, rayDistance / 2)) ForceThrust(Ship::Thrust::OFF);
    return;
  }
  if (Closer(d, rayDistance / 4)) {
    ForceThrust(Ship::Thrust::BACKWARD);
    return;
  }
  // Ahead-right (1) turns the bow left, away from it; ahead-left (2) mirrors that.
  const int away = index == 1 ? -1 : +1;
  if (ship->thrust == Ship::Thrust::BACKWARD) {
    if (ship->sideDir == away) return;
    DoChangeHeading(-away, index, false);
  } else {
    if (ship->sideDir == -away) {
      ForceThrust(Ship::Thrust::BACKWARD);
      return;
    }
    DoChangeHeading(away, index, false);
  }
}

void PropShipController::DoChangeHeading(int dir, int index, bool changeByTime) {
  if (!ship) return;
  if (headingRoutine) StopRoutine(headingRoutine);
  headingRoutine = StartRoutine(ChangeHeading(dir, index, changeByTime));
}

Routine PropShipController::ChangeHeading(int dir, int index, bool changeByTime) {
  if (!ship) co_return;
  if (ship->thrust != Ship::Thrust::BACKWARD) ship->thrust = Ship::Thrust::MIN;
  if (ship->SpeedKnot() < 0) dir = -dir;  // steering is mirrored going astern
  ship->sideDir = dir;
  if (changeByTime) {
    co_await WaitSeconds{kTimedTurn};
    if (ship) ship->sideDir = 0;
    co_return;
  }
  // Keeps turning until that side is clear of what the obstacle test saw there: a
  // probe blind to the keep-out zones (layer 9) would call a side clear at once, put
  // the helm back after one probe, and the ship would sail on into the zone.
  const std::uint32_t probeMask = layerMask == kLayer9 ? kLayer9 : kAllButLayer9;
  while (true) {
    Physics::RaycastHit probe;
    const bool clear = !CastRay(index, probeMask, probe);
    co_await WaitSeconds{kProbePeriod};
    if (clear) {
      if (ship) ship->sideDir = 0;
      co_return;
    }
  }
}

void PropShipController::WakeCheck() {
  verifyPosTime += Time::deltaTime();
  if (verifyPosTime <= verifyPosRate) return;
  verifyPosTime = 0;
  if (listParticles.empty()) return;
  previousPosition = currentPosition;
  currentPosition = transform().position();
  startLifetimeValue = previousPosition != currentPosition ? 1.0f : 0.0f;
  for (const Ref<ParticleSystem>& p : listParticles)
    if (ParticleSystem* ps = p.get()) ps->main().startLifetime = ParticleRange(startLifetimeValue);
}

Routine PropShipController::NavigationAI() {
  co_await WaitSeconds{static_cast<float>(Random::Range(40, 150))};
  while (true) {
    const float wait = static_cast<float>(Random::Range(40, 150));
    const int index = Random::Range(1, 3);
    if (!waitForOrders) DoChangeHeading(index == 1 ? -1 : +1, index, true);
    co_await WaitSeconds{wait};
  }
}

Routine PropShipController::SetupNavLights() {
  for (const Ref<MeshRenderer>& r : navLightMeshRenderer) {
    co_await WaitSeconds{0.1f};
    if (MeshRenderer* renderer = r.get()) renderer->material.SetFloat("_IsBigger", 1);
  }
}

BM_REGISTER_COMPONENT(PropShipController)

}  // namespace bm
