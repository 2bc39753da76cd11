#pragma once
// The boxes of colliders as Bullet shapes and world poses (internal to physics).
#include <btBulletDynamicsCommon.h>

#include <memory>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsEntries.h"

namespace bm {

class Transform;

// A box shape of these half extents whose collision margin lies inside it.
std::unique_ptr<btBoxShape> MakeBox(const btVector3& halfExtents);
// A collider's box in world space as the scene holds it now (sizes kept within what
// Bullet takes).
BoxPose WorldBox(const Collider& c);
// Whether the collider's authored fields differ from those applied (read for every
// collider every step, so inline). Compared by their bits: cheaper, and a field that
// is not a number is one change, not a change at every step.
bool OtherShapeChanged(const ColliderEntry& c);  // a collider that is not a box
inline bool ShapeChanged(const ColliderEntry& c) {
  if (!c.box) [[unlikely]]
    return OtherShapeChanged(c);
  return (c.box->isTrigger != c.trigger) | !SameBits(c.box->center, c.center) | !SameBits(c.box->size, c.size);
}
// An object's unscaled frame in the world.
btTransform ObjectFrame(const Transform& t);

}  // namespace bm
