// The body records of the physics scene: entering and leaving, authored fields,
// shape and mass, teleports.
#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderBoxes.h"
#include "platform/physics/MassProperties.h"
#include "platform/physics/PhysicsScene.h"

namespace bm {

namespace {

// Bullet damps as v *= (1 - d)^dt; the game's drag damps as v *= 1 / (1 + drag dt).
float BulletDamping(float drag, float dt) {
  // Zero, negative and NaN drag all end here as no damping.
  if (!(drag > 0)) return 0;
  // Raising 1 - d to the power dt gives back 1 / (1 + drag dt). For drag 1 and dt 0.02, d is about
  // 0.628, and 0.372^0.02 is about 0.980, which is 1 / 1.02.
  return 1 - std::pow(1 + drag * dt, -1 / dt);
}

int KinematicFlags(const btRigidBody& body, bool kinematic) {
  const int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  return kinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT : flags;
}

}  // namespace

void PhysicsScene::Add(Rigidbody& rb) {
  if (rb.entry_) return;
  auto entry = std::make_unique<BodyEntry>();
  BodyEntry& b = *entry;
  b.rb = &rb;
  b.transform = &rb.transform();
  b.ref = &rb;
  b.info.body = &b;
  b.shape = std::make_unique<btEmptyShape>();
  // The body starts with an empty shape and mass 1, which Rebuild replaces before it enters the
  // world. With no motion state, its pose is set directly.
  b.body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, b.shape.get()));
  b.body->setUserPointer(&b.info);
  b.body->setActivationState(DISABLE_DEACTIVATION);  // bodies never sleep
  // Gravity is set per body (useGravity); the angular velocity changes by torques
  // alone, without Bullet's gyroscopic term.
  b.body->setFlags((b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY) & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
  b.body->setSleepingThresholds(0, 0);
  // FindOwner accepts only a body whose entry_ is set, so this must come before ResolveColliders,
  // and that before Rebuild, which gathers the colliders whose owner is this record.
  rb.entry_ = &b;
  rb.scene_ = this;
  // Every collider at or below the body is part of it now: its object carries no
  // scenery (those that still stand alone mark it again).
  rb.transform().ClearScenery();
  bodies_.push_back(std::move(entry));
  ownersDirty_ = true;
  // The authored fields, as the body enters; the setters keep them applied after that.
  b.kinematic = rb.isKinematic_;
  b.body->setCollisionFlags(KinematicFlags(*b.body, b.kinematic));
  b.mass = rb.mass_;
  ApplyDamping(b);
  ResolveColliders();
  Rebuild(b);
  // These go in after Rebuild, which zeroes a kinematic body's velocities. Remove saves them, so a
  // dynamic body that comes back resumes its motion.
  b.body->setLinearVelocity(ToBt(rb.velocity_));
  b.body->setAngularVelocity(ToBt(rb.angularVelocity_));
}

void PhysicsScene::Remove(Rigidbody& rb) {
  BodyEntry* b = rb.entry_;
  if (!b) return;
  rb.velocity_ = ToVec3(b->body->getLinearVelocity());
  rb.angularVelocity_ = ToVec3(b->body->getAngularVelocity());
  for (auto& c : colliders_)
    if (c->owner == b) {
      // Its colliders stand alone until the next step finds them a new owner.
      if (c->object) DropOwnObject(*c);
      c->owner = nullptr;
      c->dirty = true;
    }
  RemoveFromBullet(*b);
  rb.entry_ = nullptr;
  // live_ points into the Bullet body, which the erase below frees together with the record; b
  // must not be used after that.
  rb.live_ = {};
  std::erase_if(bodies_, [&](const auto& e) { return e.get() == b; });
  ownersDirty_ = true;
}

void PhysicsScene::AddToBullet(BodyEntry& b) {
  if (b.inBulletWorld) return;
  // Kinematic bodies share the static group and leave it out of their mask, so they form no pairs
  // with static scenery or one another. Bullet takes group and mask on entry, so a change of kind
  // needs removing and adding again.
  if (b.kinematic)
    world_->addRigidBody(b.body.get(), btBroadphaseProxy::StaticFilter,
                         btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
  else
    world_->addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  b.inBulletWorld = true;
}

void PhysicsScene::RemoveFromBullet(BodyEntry& b) {
  if (!b.inBulletWorld) return;
  world_->removeRigidBody(b.body.get());
  b.inBulletWorld = false;
}

// Also serves changes to the center of mass and the inertia tensor, since the rebuild reads those
// fields anew.
void PhysicsScene::MassChanged(BodyEntry& b) {
  b.mass = b.rb->mass_;
  b.shapeDirty = true;
  Refresh(b);
}

void PhysicsScene::KinematicChanged(BodyEntry& b) {
  if (b.rb->isKinematic_ == b.kinematic) return;
  b.kinematic = b.rb->isKinematic_;
  b.body->setCollisionFlags(KinematicFlags(*b.body, b.kinematic));
  b.shapeDirty = true;  // mass and broadphase group change with it
  Refresh(b);
}

void PhysicsScene::ApplyGravity(BodyEntry& b) { b.body->setGravity(ToBt(b.rb->useGravity_ ? gravity_ : Vec3(0))); }

void PhysicsScene::ApplyDamping(BodyEntry& b) {
  // The conversion matches the drag formula exactly for steps of 0.02 s; with another step length
  // the decay per second stays the one worked out here.
  const float dt = 0.02f;
  b.body->setDamping(BulletDamping(b.rb->drag_, dt), BulletDamping(b.rb->angularDrag_, dt));
}

void PhysicsScene::SetGravity(Vec3 g) {
  gravity_ = g;
  // The bodies ignore the world's gravity, so a new value reaches them only by setting it on each.
  for (auto& b : bodies_) ApplyGravity(*b);
}

void PhysicsScene::Refresh(BodyEntry& b) {
  // Resolving owners can mark this body's shape dirty, so it goes first.
  if (ownersDirty_) ResolveColliders();
  if (b.shapeDirty) Rebuild(b);
}

void PhysicsScene::Rebuild(BodyEntry& b) {
  Rigidbody& rb = *b.rb;
  const Transform& t = rb.transform();
  const btTransform frame = ObjectFrame(t);
  const btTransform toFrame = frame.inverse();
  b.builtScale = t.lossyScale();

  // The boxes in the object's unscaled frame.
  std::vector<ColliderEntry*> solids, triggers;
  std::vector<SolidBox> boxes;
  std::vector<BoxPose> solidPoses;
  // Radius of a sphere about the object's origin that holds every solid: a box centred 3 m away
  // with half extents (1, 2, 2) gives 3 + 3 = 6. Ray casts use it after the transform is written.
  float reach = 0;
  for (auto& c : colliders_) {
    if (c->owner != &b) continue;
    BoxPose box = WorldBox(*c->collider);
    box.pose = toFrame * box.pose;
    if (!Finite(box.pose) || !Finite(box.halfExtents)) {
      LogWarning("BoxCollider on '", c->collider->gameObject().name, "': its place is not a number; left out");
      continue;
    }
    c->local = box;
    if (c->trigger) {
      triggers.push_back(c.get());
      continue;
    }
    solids.push_back(c.get());
    solidPoses.push_back(box);
    reach = std::max(reach, box.pose.getOrigin().length() + box.halfExtents.length());
    boxes.push_back({ToVec3(box.pose.getOrigin()), ToQuat(box.pose.getRotation()), 2.0f * ToVec3(box.halfExtents)});
  }

  const MassProperties mp = ComputeMassProperties(
      boxes, b.mass, rb.automaticCenterOfMass_ ? std::nullopt : std::optional<Vec3>(rb.centerOfMass_),
      rb.automaticInertia_ ? std::nullopt : std::optional<Vec3>(rb.inertiaTensor_));
  b.centerOfMass = mp.centerOfMass;
  // Pose of the principal axes in the object's frame, with the center of mass as origin. Bullet's
  // body frame is this one, so its world pose is frame * principal throughout.
  b.principal = ToBt(mp.principalRotation, mp.centerOfMass);
  b.principalIsIdentity = IsIdentity(b.principal);
  const btTransform toPrincipal = b.principal.inverse();

  RemoveFromBullet(b);
  std::vector<std::unique_ptr<btBoxShape>> childShapes;
  std::unique_ptr<btCollisionShape> shape;
  if (solids.empty()) {
    shape = std::make_unique<btEmptyShape>();
  } else if (solids.size() == 1 && IsIdentity(toPrincipal * solidPoses[0].pose)) {
    // One box about its own centre and axes (a plain hull): no compound around it.
    solids[0]->child = 0;
    solids[0]->local.pose = btTransform::getIdentity();
    shape = MakeBox(solidPoses[0].halfExtents);
  } else {
    auto compound = std::make_unique<btCompoundShape>(solids.size() > 8);
    for (size_t i = 0; i < solids.size(); ++i) {
      childShapes.push_back(MakeBox(solidPoses[i].halfExtents));
      solids[i]->child = static_cast<int>(i);
      solids[i]->local.pose = toPrincipal * solidPoses[i].pose;
      // The compound only borrows the child shape; childShapes keeps it alive and moves into the
      // record with it.
      compound->addChildShape(solids[i]->local.pose, childShapes.back().get());
    }
    shape = std::move(compound);
  }
  for (ColliderEntry* c : triggers) {
    c->local.pose = toPrincipal * c->local.pose;
    PlaceOwnObject(*c, frame * b.principal * c->local.pose);
  }
  // The body is switched to the new shape before the assignment below frees the old one.
  b.body->setCollisionShape(shape.get());
  b.shape = std::move(shape);
  b.childShapes = std::move(childShapes);
  b.solids = std::move(solids);
  b.triggers = std::move(triggers);
  b.reach = reach;

  if (b.kinematic)
    b.body->setMassProps(0, btVector3(0, 0, 0));
  else
    b.body->setMassProps(b.mass, ToBt(mp.inertia));
  const btVector3 v = b.body->getLinearVelocity(), w = b.body->getAngularVelocity();
  b.body->setCenterOfMassTransform(frame * b.principal);
  // Bullet derives a kinematic body's velocity from the difference between these two poses, so an
  // old interpolation pose would read as motion.
  b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
  if (b.kinematic) {
    b.body->setLinearVelocity(btVector3(0, 0, 0));
    b.body->setAngularVelocity(btVector3(0, 0, 0));
  } else {
    b.body->setLinearVelocity(v);
    b.body->setAngularVelocity(w);
  }
  b.body->updateInertiaTensor();
  ApplyGravity(b);  // the mass props above scaled Bullet's gravity force with the mass
  AddToBullet(b);
  b.shapeDirty = false;
  b.watch.Watch(t);
  Expose(b);
}

void PhysicsScene::Teleport(BodyEntry& b) {
  const btTransform com = ObjectFrame(*b.transform) * b.principal;
  b.body->setCenterOfMassTransform(com);
  b.body->setInterpolationWorldTransform(com);
  b.watch.Watch(*b.transform);
  Expose(b);
}

namespace {
float* Floats(const btVector3& v) { return const_cast<float*>(v.m_floats); }
}  // namespace

// Gives the Rigidbody direct pointers to the floats inside the Bullet body, so reads through them
// are current without a call. Mass is copied, so a mass change must come back here, which Rebuild
// does.
void PhysicsScene::Expose(BodyEntry& b) {
  static_assert(sizeof(btScalar) == sizeof(float));
  Rigidbody::Live& live = b.rb->live_;
  btRigidBody& body = *b.body;
  live.velocity = Floats(body.getLinearVelocity());
  live.angularVelocity = Floats(body.getAngularVelocity());
  live.force = Floats(body.getTotalForce());
  live.torque = Floats(body.getTotalTorque());
  live.center = body.getCenterOfMassPosition().m_floats;
  live.mass = b.mass;
  live.worldGravity = &gravity_;
  live.shapeDirty = &b.shapeDirty;
  live.ownersDirty = &ownersDirty_;
  // Only a dynamic body without a parent, unmoved since the last Watch, counts as steady, so
  // callers reset the watch first; steadyAt records the change count this was true for.
  const bool steady = !b.kinematic && !b.transform->parent() && !b.watch.Changed();
  live.steadyTransform = steady ? b.transform : nullptr;
  live.steadyAt = b.transform->changeCount();
}

void PhysicsScene::ObjectPose(const BodyEntry& b, const btTransform& com, Vec3& position, Quat& rotation) {
  // Undoes frame * principal. With an unrotated principal frame at (0, 1, 0) and an unrotated body
  // at (0, 5, 0), the object stands at (0, 4, 0).
  const btTransform frame = b.principalIsIdentity ? com : com * b.principal.inverse();
  position = ToVec3(frame.getOrigin());
  // Of unit length but for rounding: the transform that takes it normalises it.
  const btQuaternion r = frame.getRotation();
  rotation = Quat(r.w(), r.x(), r.y(), r.z());
}

}  // namespace bm
