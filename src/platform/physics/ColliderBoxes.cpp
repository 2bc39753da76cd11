/*
 * Turns collider fields and object transforms into the boxes Bullet works with, and tells whether
 * those fields have moved on from the values last applied.
 */
#include "platform/physics/ColliderBoxes.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/physics/BulletMath.h"

namespace bm {

namespace {
// Lower limit that gives a collider of size 0 on some axis a little thickness.
constexpr float kMinHalfExtent = 1e-4f;
constexpr float kMaxHalfExtent = 1e5f;  // Bullet drops objects of a million metres
constexpr float kBoxMargin = 0.04f;
}  // namespace

std::unique_ptr<btBoxShape> MakeBox(const btVector3& half) {
  auto box = std::make_unique<btBoxShape>(half);
  // A thin box keeps its size: the margin lies inside the box.
  box->setMargin(std::min(kBoxMargin, 0.5f * half.minAxis()));
  return box;
}

BoxPose WorldBox(const Collider& c) {
  const Transform& t = c.transform();
  BoxPose box;
  box.pose = ToBt(t.rotation(), t.TransformPoint(c.localCenter()));
  // A mirrored object has a negative scale, so the sign is dropped: scale -2 and size 3 give a
  // half extent of 3.
  const Vec3 half =
      glm::clamp(glm::abs(t.lossyScale() * c.localSize()) * 0.5f, Vec3(kMinHalfExtent), Vec3(kMaxHalfExtent));
  box.halfExtents = ToBt(half);
  return box;
}

bool ShapeChanged(const ColliderEntry& c) {
  const Collider& col = *c.collider;
  return col.isTrigger() != c.trigger || !SameBits(col.localCenter(), c.center) || !SameBits(col.localSize(), c.size);
}

btTransform ObjectFrame(const Transform& t) { return ToBt(t.rotation(), t.position()); }

}  // namespace bm
