// Ray casts against the colliders in the world, as the scene holds them at the time
// of the call (writes since the last step included).
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RayBox.h"
#include "platform/physics/Rigidbody.h"

namespace bm {

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, Physics::RaycastHit& hit, float maxDistance,
                           std::uint32_t layerMask, bool hitTriggers, const GameObject* ignore) const {
  hit = {};
  const float length = glm::length(direction);
  if (!(length > 0) || !std::isfinite(length) || !(maxDistance >= 0) || !std::isfinite(glm::dot(origin, origin)))
    return false;
  const Vec3 dir = direction / length;
  float best = std::numeric_limits<float>::infinity();
  Collider* closest = nullptr;
  RayBoxHit closestHit;
  for (const auto& entry : scene_->colliders()) {
    Collider& c = *entry->collider;
    if (c.isTrigger && !hitTriggers) continue;
    const int layer = c.gameObject().layer;
    if (layer < 0 || layer > 31 || !(layerMask & (1u << layer))) continue;
    if (ignore) {
      const Rigidbody* body = c.attachedRigidbody();
      if ((body ? &body->gameObject() : &c.gameObject()) == ignore) continue;
    }
    const Transform& t = c.transform();
    const Vec3 half = glm::abs(t.lossyScale() * c.localSize()) * 0.5f;
    const auto h = IntersectRayBox(origin, dir, std::min(maxDistance, best), t.TransformPoint(c.localCenter()),
                                   t.rotation(), half);
    if (h && h->distance < best) {
      best = h->distance;
      closest = &c;
      closestHit = *h;
    }
  }
  if (!closest) return false;
  hit.collider = closest;
  Rigidbody* rb = closest->attachedRigidbody();
  hit.gameObject = rb ? &rb->gameObject() : &closest->gameObject();
  hit.transform = &hit.gameObject->transform();
  hit.distance = closestHit.distance;
  hit.point = origin + dir * closestHit.distance;
  hit.normal = closestHit.normal;
  return true;
}

}  // namespace bm
