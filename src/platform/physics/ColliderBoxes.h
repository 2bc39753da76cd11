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
// Whether the collider's fields differ from those applied. Compared by their bits, so
// that a field that is not a number is one change, not a change at every look.
bool ShapeChanged(const ColliderEntry& c);
// An object's unscaled frame in the world.
btTransform ObjectFrame(const Transform& t);

}  // namespace bm
