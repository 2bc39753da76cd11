/*
 * Forwards each call to the PhysicsWorld of the engine current at that moment, so nothing is kept
 * here between calls.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace bm::Physics {

namespace {
PhysicsWorld& World() { return Engine::Current().System<PhysicsWorld>(); }
}  // namespace

Vec3 gravity() { return World().gravity(); }
void SetGravity(Vec3 g) { World().SetGravity(g); }

bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
             bool hitTriggers, const GameObject* ignore) {
  return World().Raycast(origin, direction, hit, maxDistance, layerMask, hitTriggers, ignore);
}

bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask) {
  RaycastHit hit;
  // Triggers are passed over here; a caller who wants them, or the hit itself, needs the other
  // overload.
  return World().Raycast(origin, direction, hit, maxDistance, layerMask, false);
}

}  // namespace bm::Physics
