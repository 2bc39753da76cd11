/*
 * Update fades the blips, carries the ray's parent along with the ship and turns the ray;
 * FixedUpdate casts that ray and turns a hit into a blip. Both rely on the transforms that Start
 * creates. They also share previousHitTransform, which stops an object from leaving a new blip at
 * every step while the ray crosses it.
 */
#include "hud/RadarManager.h"

#include "hud/RadarRules.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "vessel/ShipController.h"

namespace bm {

void RadarManager::Start() {
  GameObject* parent = CreateGameObject("Radar Ray Parent");
  GameObject* ray = CreateGameObject("Radar Ray", &parent->transform());
  ray->transform().SetLocalPosition(Vec3(0));
  parentRayTransform = &parent->transform();
  rayTransform = &ray->transform();
  maxRange = displaySize.x / 2;
}

void RadarManager::OnDestroy() {
  if (Transform* parent = parentRayTransform.get()) Destroy(&parent->gameObject());
}

float RadarManager::SweepYaw() const {
  const Transform* ray = rayTransform.get();
  return ray ? ray->yaw() : 0;
}

void RadarManager::Update() {
  const float dt = Time::deltaTime();
  for (Detected& blip : listDetected) blip.alpha = MoveTowards(blip.alpha, 0.0f, fadeRate * dt);
  deleteDetected += dt;
  if (deleteDetected > deleteDetectedRate) {
    deleteDetected = 0;
    // Backwards, so that removing one never skips the next.
    for (size_t i = listDetected.size(); i-- > 1;)
      if (listDetected[i].alpha == 0) listDetected.erase(listDetected.begin() + static_cast<std::ptrdiff_t>(i));
  }
  ShipController* ship = ShipController::instance.get();
  Transform* parent = parentRayTransform.get();
  Transform* ray = rayTransform.get();
  // Checked only after the fading above, so old blips still die away while there is no ship.
  if (!ship || !parent || !ray) return;
  const Vec3 p = ship->transform().position();
  const float shipYaw = ship->transform().yaw();
  parent->SetPosition(Vec3(p.x, 5, p.z));
  parent->SetRotation(Euler(Vec3(0, shipYaw, 0)));
  // The turn is local to the parent, which follows the ship's yaw, so the ship's own turning adds
  // to the ray's world yaw.
  ray->SetLocalRotation(ray->localRotation() * Euler(Vec3(0, sweepRate * dt, 0)));
  const float yaw = ray->yaw();
  // Past north, every object may be detected again on this turn.
  if (SweepPassedNorth(lastSweepYaw_, yaw)) previousHitTransform.reset();
  lastSweepYaw_ = yaw;
  // Yaw grows clockwise and roll counter-clockwise, hence the sign: ship at 90, ray at 120 gives
  // -30.
  pointerRoll = -(yaw - shipYaw);
}

void RadarManager::FixedUpdate() {
  // The player's ship loads in the background: nothing to sweep around before it.
  ShipController* ship = ShipController::instance.get();
  Transform* ray = rayTransform.get();
  if (!ship || !ray) return;
  Physics::RaycastHit hit;
  // Cast from inside the own hull, which would otherwise hide everything else.
  if (!Physics::Raycast(ray->position(), ray->forward(), hit, rayDist, kRadarLayerMask, false, &ship->gameObject()))
    return;
  Transform* previous = previousHitTransform.get();
  if (hit.transform != &ship->transform() && hit.transform != previous) {
    const float bearing = ray->yaw() - ship->transform().yaw();
    // With a range of 1000 and a radius of 110, a hit at 500 m and bearing 90 lands at (55, 0).
    const Vec2 at = BlipPosition(hit.distance, rayDist, maxRange, bearing);
    // Entry 0 is reused once it has faded out; until then new blips are appended.
    if (listDetected[0].alpha > 0) listDetected.push_back({at, 1});
    else listDetected[0] = {at, 1};
  }
  // A cast that meets nothing returns earlier and leaves this unchanged, so a gap in the hits does
  // not make the same object count as new.
  previousHitTransform = hit.transform;
}

BM_REGISTER_COMPONENT(RadarManager)

}  // namespace bm
