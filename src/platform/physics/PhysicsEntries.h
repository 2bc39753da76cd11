#pragma once
// The physics world's records of the bodies and colliders in it (internal to the
// physics module). A body is one Bullet rigid body whose shape holds copies of its
// solid boxes (a compound, or the box itself when it is one box about the centre of
// mass); every static solid collider and every trigger is a Bullet object of its own
// (a trigger on a body is carried along with the body each step).
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Math.h"
#include "platform/physics/TransformWatch.h"

namespace bm {

class BoxCollider;
class Collider;
class Rigidbody;
struct BodyEntry;
struct ColliderEntry;

// Hung on every Bullet object as its user pointer.
struct ObjectInfo {
  BodyEntry* body = nullptr;          // set on a body's own rigid body
  ColliderEntry* collider = nullptr;  // set on a collider's own object
};

// A box in some frame: pose of its centre and half extents.
struct BoxPose {
  btTransform pose = btTransform::getIdentity();
  btVector3 halfExtents{0.5f, 0.5f, 0.5f};
};

struct ColliderEntry {
  bool dirty = true;  // owner, pose or shape to work out again
  // Authored values as applied.
  bool trigger = false;
  Vec3 center{0}, size{1};
  TransformWatch watch;  // up to the owner's transform, or to the root when static

  Collider* collider = nullptr;
  Ref<Collider> ref;
  std::uint64_t id = 0;
  BodyEntry* owner = nullptr;  // the body whose shape it is part of; null when static
  // Box in the owner's centre-of-mass frame (solids: child `child` of the compound).
  BoxPose local;
  int child = -1;
  // Own Bullet object: a static solid, or a trigger (static or carried by its owner).
  std::unique_ptr<btBoxShape> shape;
  std::unique_ptr<btCollisionObject> object;
  btVector3 objectHalfExtents{0, 0, 0};  // of `shape`
  ObjectInfo info;
};

struct BodyEntry {
  Rigidbody* rb = nullptr;
  Transform* transform = nullptr;  // rb's object's
  Ref<Rigidbody> ref;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCollisionShape> shape;               // compound, or empty without solids
  std::vector<std::unique_ptr<btBoxShape>> childShapes;  // the compound's children
  std::vector<ColliderEntry*> solids;                    // child i of the compound
  std::vector<ColliderEntry*> triggers;
  bool shapeDirty = true;
  bool inBulletWorld = false;

  // The Rigidbody's fields the force calls read, as applied.
  bool kinematic = false;
  float mass = 1;
  Vec3 builtScale{1};
  float reach = 0;  // m, the farthest a solid reaches from the object's origin, as built

  // Centre-of-mass frame (principal axes) in the object's unscaled frame.
  Vec3 centerOfMass{0};
  btTransform principal = btTransform::getIdentity();
  bool principalIsIdentity = true;

  bool moveRequested = false;
  Vec3 movePosition{0};
  Quat moveRotation = Identity();

  // As the step began, for contact reports.
  btTransform start = btTransform::getIdentity();
  btVector3 startVelocity{0, 0, 0}, startAngularVelocity{0, 0, 0};

  ObjectInfo info;
  TransformWatch watch;  // the body's object and its ancestors
};

}  // namespace bm
