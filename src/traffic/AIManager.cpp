#include "traffic/AIManager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/CameraComponent.h"
#include "traffic/KeepClearWaters.h"
#include "traffic/PropShipController.h"
#include "vessel/ShipController.h"

namespace bm {

namespace {
constexpr float kProbeHeight = 1;     // m
constexpr float kRingHalfWidth = 500;  // m either side of the radius
constexpr float kCullMargin = 600;     // m beyond the radius before a ship off screen goes
}  // namespace

Vec3 AIManager::RingPoint(Vec3 player, float angleDegrees, float radius) {
  const float a = angleDegrees * kDeg2Rad;
  return {player.x + radius * std::cos(a), kProbeHeight, player.z + radius * std::sin(a)};
}

bool AIManager::OnScreen(Vec3 v) { return v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1; }

int AIManager::ModelIndex(int b) { return b < 40 ? 0 : (b <= 80 ? 1 : 2); }

int AIManager::LiveShips() const {
  int n = 0;
  for (const Ref<GameObject>& s : spawnedObjs) n += s ? 1 : 0;
  return n;
}

void AIManager::ClearArrival(Vec3 arrival) {
  for (Ref<GameObject>& slot : spawnedObjs) {
    GameObject* ship = slot.get();
    if (!ship) continue;
    const Vec3 p = ship->transform().position();
    if (glm::distance(Vec2(p.x, p.z), Vec2(arrival.x, arrival.z)) <= arrivalClearance) TakeAway(slot);
  }
}

void AIManager::Awake() {
  myTransform = &transform();
  boxCollider = GetComponent<BoxCollider>();
  if (BoxCollider* box = boxCollider.get()) box->SetEnabled(false);
  firstSpawn = true;
}

void AIManager::Start() {
  if (shipCountOverride) shipTargetCount = *shipCountOverride;
  spawnedObjs.assign(static_cast<size_t>(std::max(0, shipTargetCount)), Ref<GameObject>());
  InvokeRepeating(&AIManager::CallSpawnController, 0, spawnRate);
}

void AIManager::Update() {
  if (frame <= 10) ++frame;
}

// Trigger reports of a step follow the FixedUpdate before it.
void AIManager::FixedUpdate() { ++physicsSteps_; }

void AIManager::Touched(Collider& other) {
  // A ship's colliders sit on child objects; the ship's tag is on its body's object.
  const Rigidbody* body = other.attachedRigidbody();
  if (!other.gameObject().CompareTag("Untagged") || (body && !body->gameObject().CompareTag("Untagged")))
    validPos = false;
}
void AIManager::OnTriggerEnter(Collider& other) { Touched(other); }
void AIManager::OnTriggerStay(Collider& other) { Touched(other); }

void AIManager::CallSpawnController() {
  if (spawnRoutine) StopRoutine(spawnRoutine);
  spawnRoutine = StartRoutine(SpawnController());
}

void AIManager::Cull(Vec3 player) {
  const Camera* camera = Camera::main();
  for (Ref<GameObject>& slot : spawnedObjs) {
    GameObject* ship = slot.get();
    if (!ship) continue;
    const Vec3 p = ship->transform().position();
    const bool onScreen = camera && OnScreen(camera->WorldToViewportPoint(p));
    if (onScreen || glm::distance(player, p) <= targetRadius + kCullMargin) continue;
    TakeAway(slot);
  }
}

void AIManager::TakeAway(Ref<GameObject>& slot) {
  GameObject* ship = slot.get();
  if (const auto* prop = ship->GetComponent<PropShipController>(); prop && prop->stuck) ++removedStuck;
  slot.reset();
  Destroy(ship);
}

Routine AIManager::SpawnController() {
  ShipController* player = ShipController::instance.get();
  BoxCollider* probe = boxCollider.get();
  if (!player || !probe || shipNames.empty()) co_return;
  const float heading = HeadingAngle(player->transform().localEulerAngles().y);
  Cull(player->transform().position());
  for (size_t i = 0; i < spawnedObjs.size(); ++i) {
    if (spawnedObjs[i]) continue;
    do {
      probe->SetEnabled(false);
      validPos = true;
      const float theta = Random::Range(heading - spawnAngleOffset, heading + spawnAngleOffset);
      const float base = firstSpawn ? targetRadius / 2 : targetRadius;
      const float r = Random::Range(base - kRingHalfWidth, base + kRingHalfWidth);
      // The ring follows the ship as it sails on during the search.
      ShipController* now = ShipController::instance.get();
      if (!now) co_return;
      transform().SetPosition(RingPoint(now->transform().position(), theta, r));
      // Waters kept clear (a mission's route) turn the point down at once; the next
      // point waits for the next frame, one candidate a frame as with the probe.
      if (const KeepClearWaters* waters = KeepClearWaters::instance.get();
          waters && !waters->FreeToStart(transform().position())) {
        validPos = false;
        co_await NextFrame{};
        continue;
      }
      probe->SetEnabled(true);
      frame = 0;
      // A physics step after the move reports what the probe overlaps: at a high frame
      // rate a frame may pass without one.
      const unsigned long long movedAt = physicsSteps_;
      co_await WaitUntil{[this, movedAt] { return frame > 0 && physicsSteps_ > movedAt; }};
    } while (!validPos);
    const int b = Random::Range(0, 101);
    const size_t name = std::min(static_cast<size_t>(ModelIndex(b)), shipNames.size() - 1);
    const auto model = Resources::LoadTemplate(path + "Prop_" + shipNames[name]);
    if (!model) co_return;  // logged by the store; the next run tries again
    const Quat rotation = Euler(0, static_cast<float>(Random::Range(0, 360)), 0);
    // The probe would go on reporting the new ship every step.
    probe->SetEnabled(false);
    spawnedObjs[i] = Instantiate(*model, transform().position(), rotation);
  }
  firstSpawn = false;
}

BM_REGISTER_COMPONENT(AIManager)

}  // namespace bm
