/*
 * Keeps a body's authored settings and turns velocity, force, torque and move calls into Bullet
 * calls on its scene record. OnEnable enters the body into the world, and entry_ is set while it
 * is there; setters store the field first, then have the scene apply it. Outside the world,
 * velocities are kept in fields, moves write the transform, and forces and torques are dropped.
 * Offsets of world points are measured from the center of mass, which is worked out from the
 * transform if that was written after Bullet's pose.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/ColliderBoxes.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/PhysicsWorld.h"

namespace bm {

BM_REGISTER_COMPONENT(Rigidbody)

// The force and velocity calls that are not inline go through here.
inline BodyEntry* Rigidbody::Prepared() const {
  if (entry_) scene_->Prepare(*entry_);
  return entry_;
}

namespace {

[[gnu::noinline]] btVector3 CenterOfMovedBody(const BodyEntry& e) {
  const Transform& t = *e.transform;
  // No scale here: centerOfMass is kept in the object's unscaled frame. An unrotated object at (1,
  // 0, 0) with center (0, 0.5, 0) gives (1, 0.5, 0).
  return ToBt(t.position() + t.rotation() * e.centerOfMass);
}

// Bullet's pose is the transform's until someone writes the transform.
inline btVector3 CenterOf(const BodyEntry& e) {
  if (!e.watch.Changed()) [[likely]]
    return e.body->getCenterOfMassPosition();
  return CenterOfMovedBody(e);
}

// The principal axes in the world, as the transform now stands.
btMatrix3x3 BasisOf(const BodyEntry& e) {
  if (!e.watch.Changed()) return e.body->getWorldTransform().getBasis();
  return (ObjectFrame(*e.transform) * e.principal).getBasis();
}

}  // namespace

void Rigidbody::OnEnable() { gameObject().engine().System<PhysicsWorld>().Add(*this); }

void Rigidbody::OnDisable() {
  // There may be no world to find, and then there is nothing to leave.
  if (auto* world = gameObject().engine().FindSystem<PhysicsWorld>()) world->Remove(*this);
}

// A kinematic body ignores the call in or out of the world; otherwise a body outside keeps the
// value for Add to apply.
void Rigidbody::SetVelocityThroughWorld(Vec3 v) {
  if (BodyEntry* e = Prepared()) {
    if (!e->kinematic) e->body->setLinearVelocity(ToBt(v));
  } else if (!isKinematic_) {
    velocity_ = v;
  }
}

void Rigidbody::SetAngularVelocityThroughWorld(Vec3 w) {
  if (BodyEntry* e = Prepared()) {
    if (!e->kinematic) e->body->setAngularVelocity(ToBt(w));
  } else if (!isKinematic_) {
    angularVelocity_ = w;
  }
}

void Rigidbody::SetMass(float m) {
  // The negated comparison lets NaN fail it too; infinity is caught by isfinite.
  if (!(m >= PhysicsScene::kMinMass) || !std::isfinite(m)) {
    LogWarning("Rigidbody on '", gameObject().name, "': mass ", m, " is not a positive number; using ",
               PhysicsScene::kMinMass, " kg");
    m = PhysicsScene::kMinMass;
  }
  mass_ = m;
  if (entry_) scene_->MassChanged(*entry_);
}

void Rigidbody::SetKinematic(bool k) {
  // KinematicChanged compares this field with the record, so it is set first.
  isKinematic_ = k;
  if (entry_) scene_->KinematicChanged(*entry_);
}

void Rigidbody::SetUseGravity(bool g) {
  useGravity_ = g;
  if (entry_) scene_->ApplyGravity(*entry_);
}

void Rigidbody::SetDrag(float d) {
  drag_ = d;
  if (entry_) scene_->ApplyDamping(*entry_);
}

void Rigidbody::SetAngularDrag(float d) {
  angularDrag_ = d;
  if (entry_) scene_->ApplyDamping(*entry_);
}

void Rigidbody::SetCenterOfMass(Vec3 local) {
  centerOfMass_ = local;
  // Rebuild then uses this point instead of one computed from the boxes.
  automaticCenterOfMass_ = false;
  if (entry_) scene_->MassChanged(*entry_);
}

void Rigidbody::SetInertiaTensor(Vec3 localDiagonal) {
  inertiaTensor_ = localDiagonal;
  automaticInertia_ = false;
  if (entry_) scene_->MassChanged(*entry_);
}

Vec3 Rigidbody::worldCenterOfMass() const {
  if (const BodyEntry* e = Prepared()) return ToVec3(CenterOf(*e));
  return transform().position() + transform().rotation() * centerOfMass_;
}

void Rigidbody::AddForceThroughWorld(Vec3 f, ForceMode mode) {
  BodyEntry* e = Prepared();
  if (!e || e->kinematic) return;
  btRigidBody& b = *e->body;
  switch (mode) {
    case ForceMode::Force: b.applyCentralForce(ToBt(f)); break;
    // Bullet divides by the mass again, so an acceleration of 3 on 2 kg goes in as a force of 6.
    case ForceMode::Acceleration: b.applyCentralForce(ToBt(f * e->mass)); break;
    case ForceMode::Impulse: b.applyCentralImpulse(ToBt(f)); break;
    case ForceMode::VelocityChange: b.setLinearVelocity(b.getLinearVelocity() + ToBt(f)); break;
  }
}

void Rigidbody::AddRelativeForce(Vec3 localF, ForceMode mode) { AddForce(transform().rotation() * localF, mode); }

void Rigidbody::AddForceAtPositionThroughWorld(const Vec3& f, const Vec3& worldPoint, ForceMode mode) {
  BodyEntry* e = Prepared();
  if (!e || e->kinematic) return;
  btRigidBody& b = *e->body;
  const btVector3 r = ToBt(worldPoint) - CenterOf(*e);
  switch (mode) {
    case ForceMode::Force: b.applyForce(ToBt(f), r); break;
    case ForceMode::Acceleration: b.applyForce(ToBt(f * e->mass), r); break;
    case ForceMode::Impulse: b.applyImpulse(ToBt(f), r); break;
    // Scaling by mass changes the linear velocity by f itself, while the spin still depends on r
    // and the inertia.
    case ForceMode::VelocityChange: b.applyImpulse(ToBt(f * e->mass), r); break;
  }
}

// Requires entry_ to be set. With principal axes along the world's and inertia (2, 4, 6), an
// acceleration of (0, 1, 0) needs a torque of (0, 4, 0).
Vec3 Rigidbody::ToWorldTorque(Vec3 angularAcceleration) const {
  // I_world alpha = R I_principal R^T alpha, R the principal axes in the world.
  const btMatrix3x3 r = BasisOf(*entry_);
  const btVector3 inPrincipal = r.transpose() * ToBt(angularAcceleration);
  return ToVec3(r * (entry_->body->getLocalInertia() * inPrincipal));
}

void Rigidbody::AddTorqueThroughWorld(Vec3 t, ForceMode mode) {
  BodyEntry* e = Prepared();
  if (!e || e->kinematic) return;
  btRigidBody& b = *e->body;
  switch (mode) {
    case ForceMode::Force: b.applyTorque(ToBt(t)); break;
    case ForceMode::Acceleration: b.applyTorque(ToBt(ToWorldTorque(t))); break;
    case ForceMode::Impulse: b.applyTorqueImpulse(ToBt(t)); break;
    case ForceMode::VelocityChange: b.setAngularVelocity(b.getAngularVelocity() + ToBt(t)); break;
  }
}

void Rigidbody::AddRelativeTorque(Vec3 localT, ForceMode mode) { AddTorque(transform().rotation() * localT, mode); }

Vec3 Rigidbody::PointVelocityThroughWorld(const Vec3& worldPoint) const {
  if (const BodyEntry* e = Prepared()) return ToVec3(e->body->getVelocityInLocalPoint(ToBt(worldPoint) - CenterOf(*e)));
  // The same sum Bullet forms, v + w x r, from the stored fields.
  return velocity_ + glm::cross(angularVelocity_, worldPoint - worldCenterOfMass());
}

Vec3 Rigidbody::WorldGravityLookedUp() { return Physics::gravity(); }

void Rigidbody::MovePosition(Vec3 p) {
  if (!entry_) {
    transform().SetPosition(p);
    return;
  }
  // The first request fills in the half not asked for from the transform, so a later MoveRotation
  // replaces only the rotation and both act together.
  if (!entry_->moveRequested) entry_->moveRotation = transform().rotation();
  entry_->moveRequested = true;
  entry_->movePosition = p;
}

void Rigidbody::MoveRotation(Quat q) {
  if (!entry_) {
    transform().SetRotation(q);
    return;
  }
  if (!entry_->moveRequested) entry_->movePosition = transform().position();
  entry_->moveRequested = true;
  entry_->moveRotation = glm::normalize(q);
}

}  // namespace bm
