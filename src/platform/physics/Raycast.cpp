// Ray casts against the colliders in the world, as the scene holds them at the time
// of the call (writes since the last step included).
//
// Bullet's broadphase names the scenery whose bounds the ray crosses, so a ray's cost
// does not grow with the colliders far from it; each candidate is then met exactly
// where its transform stands now. The few bodies are met directly (the solids of one
// the ray passes far from are passed over by its bounds), and scenery moved since the last step is met on top of
// what the broadphase names.
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderBoxes.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RayBox.h"
#include "platform/physics/Rigidbody.h"

namespace bm {

namespace {

constexpr float kLongestBroadphaseRay = 1e6f;  // m; an endless ray is this long for Bullet

// The closest hit so far among the colliders offered.
struct ClosestHit {
  Vec3 origin, dir;
  float maxDistance;
  std::uint32_t layerMask;
  bool hitTriggers;
  const GameObject* ignore;
  float best = std::numeric_limits<float>::infinity();
  Collider* closest = nullptr;
  RayBoxHit hit;

  void Test(const ColliderEntry& e) {
    Collider& c = *e.collider;
    if (c.isTrigger() && !hitTriggers) return;
    if (ignore && (e.owner ? &e.owner->rb->gameObject() : &c.gameObject()) == ignore) return;
    const int layer = c.gameObject().layer;
    if (layer < 0 || layer > 31 || !(layerMask & (1u << layer))) return;
    const Transform& t = c.transform();
    const Vec3 half = glm::abs(t.lossyScale() * c.localSize()) * 0.5f;
    const auto h = IntersectRayBox(origin, dir, std::min(maxDistance, best), t.TransformPoint(c.localCenter()),
                                   t.rotation(), half);
    if (h && h->distance < best) {
      best = h->distance;
      closest = &c;
      hit = *h;
    }
  }
};

// Whether a ray of `length` from `origin` along `dir` meets the box from `lo` to `hi`.
bool RayMeetsBounds(Vec3 origin, Vec3 dir, float length, Vec3 lo, Vec3 hi) {
  float enter = 0, exit = length;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(dir[axis]) < 1e-12f) {
      if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return false;
      continue;
    }
    float near = (lo[axis] - origin[axis]) / dir[axis];
    float far = (hi[axis] - origin[axis]) / dir[axis];
    if (near > far) std::swap(near, far);
    enter = std::max(enter, near);
    exit = std::min(exit, far);
    if (enter > exit) return false;
  }
  return true;
}

// Whether a ray of `length` from `origin` along `dir` (of unit length) comes within
// `radius` of `centre`; a number that is not one says it may.
bool RayMeetsSphere(Vec3 origin, Vec3 dir, float length, Vec3 centre, float radius) {
  const Vec3 toCentre = centre - origin;
  const float along = std::clamp(glm::dot(toCentre, dir), 0.0f, length);
  const Vec3 off = toCentre - dir * along;
  return !(glm::dot(off, off) > radius * radius);
}

// Whether the ray may meet one of a body's solids. Its compound's bounds in Bullet
// stand where its transform does unless someone wrote the body's transform or one of
// its parts since the step. After a write of the body's own transform (a hull righted
// in its FixedUpdate) its solids still lie within their reach of where the object now
// stands, unless it was rescaled too; after a write of a part every solid is met on its own.
bool MayMeetSolids(const BodyEntry& b, const ClosestHit& ray, bool partsMoved) {
  if (partsMoved || !b.shape || !b.body) return true;
  constexpr float kSlack = 1;  // m, far more than the rounding between the two poses
  const float length = std::min(ray.maxDistance, ray.best);
  if (b.watch.Changed()) {
    const Transform& t = *b.transform;
    if (Differs(t.lossyScale(), b.builtScale)) return true;
    return RayMeetsSphere(ray.origin, ray.dir, length, t.position(), b.reach + kSlack);
  }
  btVector3 lo, hi;
  b.shape->getAabb(b.body->getWorldTransform(), lo, hi);
  return RayMeetsBounds(ray.origin, ray.dir, length, ToVec3(lo) - kSlack, ToVec3(hi) + kSlack);
}

// Scenery whose bounds in Bullet may not be where its transform now puts it.
bool MovedScenery(const ColliderEntry& c) {
  if (c.owner) return c.owner->shapeDirty;
  return c.dirty || c.watch.Changed();
}

struct SceneryOnTheRay : btBroadphaseRayCallback {
  ClosestHit& closest;
  explicit SceneryOnTheRay(ClosestHit& c) : closest(c) {}
  bool process(const btBroadphaseProxy* proxy) override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* info = object ? static_cast<const ObjectInfo*>(object->getUserPointer()) : nullptr;
    // Bodies and the triggers they carry are met on their own.
    if (info && info->collider && !info->collider->owner) closest.Test(*info->collider);
    return true;
  }
};

void CastThroughBroadphase(const PhysicsScene& scene, ClosestHit& closest) {
  const float length = std::min(closest.maxDistance, kLongestBroadphaseRay);
  const btVector3 from = ToBt(closest.origin), to = ToBt(closest.origin + closest.dir * length);
  SceneryOnTheRay callback(closest);
  const btVector3 d = ToBt(closest.dir);
  for (int i = 0; i < 3; ++i) {
    callback.m_rayDirectionInverse[i] = d[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / d[i];
    callback.m_signs[i] = callback.m_rayDirectionInverse[i] < 0;
  }
  callback.m_lambda_max = d.dot(to - from);
  scene.broadphase().rayTest(from, to, callback);
}

}  // namespace

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, Physics::RaycastHit& hit, float maxDistance,
                           std::uint32_t layerMask, bool hitTriggers, const GameObject* ignore) const {
  hit = {};
  const float length = glm::length(direction);
  if (!(length > 0) || !std::isfinite(length) || !(maxDistance >= 0) || !std::isfinite(glm::dot(origin, origin)))
    return false;
  ClosestHit closest{origin, direction / length, maxDistance, layerMask, hitTriggers, ignore};
  const PhysicsScene& scene = *scene_;
  bool sceneryMoved = scene.sceneryMayHaveMoved();
  const bool partsMoved = scene.bodyPartsMayHaveMoved();
  for (const auto& b : scene.bodies()) {
    if (ignore && &b->rb->gameObject() == ignore) continue;
    if (b->shapeDirty) {
      sceneryMoved = true;  // its colliders are found among all below
      continue;
    }
    if (MayMeetSolids(*b, closest, partsMoved))
      for (const ColliderEntry* c : b->solids) closest.Test(*c);
    for (const ColliderEntry* c : b->triggers) closest.Test(*c);
  }
  if (sceneryMoved) {
    const bool ownersUnknown = scene.ownersDirty();  // any collider may belong elsewhere now
    for (const auto& c : scene.colliders())
      if (ownersUnknown || MovedScenery(*c)) closest.Test(*c);
  }
  CastThroughBroadphase(scene, closest);

  if (!closest.closest) return false;
  hit.collider = closest.closest;
  Rigidbody* rb = closest.closest->attachedRigidbody();
  hit.gameObject = rb ? &rb->gameObject() : &closest.closest->gameObject();
  hit.transform = &hit.gameObject->transform();
  hit.distance = closest.hit.distance;
  hit.point = origin + closest.dir * closest.hit.distance;
  hit.normal = closest.hit.normal;
  return true;
}

}  // namespace bm
