#include "platform/physics/Rigidbody.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Lanes.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/PhysicsWorld.h"

namespace bm {

BM_REGISTER_COMPONENT(Rigidbody)

// Every force and velocity query goes through here: inline, the work out of line.
inline BodyEntry* Rigidbody::Prepared() const {
  if (entry_) scene_->Prepare(*entry_);
  return entry_;
}

namespace {

[[gnu::noinline]] Vec3 CenterOfMovedBody(const BodyEntry& e) {
  const Transform& t = *e.transform;
  return t.position() + t.rotation() * e.centerOfMass;
}

// Bullet's pose is the transform's until someone writes the transform.
inline lanes::F4 CenterOf(const BodyEntry& e) {
  if (!e.watch.Changed()) [[likely]]
    return lanes::Of(e.body->getCenterOfMassPosition());
  return lanes::Of(CenterOfMovedBody(e));
}

// btRigidBody::applyForce, the lever worked out in lanes.
void ApplyForceAt(btRigidBody& b, lanes::F4 force, lanes::F4 r) {
  b.applyCentralForce(lanes::ToBt(force));
  b.applyTorque(lanes::ToBt(lanes::Cross(r, force * lanes::Of(b.getLinearFactor()))));
}

}  // namespace

void Rigidbody::OnEnable() { gameObject().engine().System<PhysicsWorld>().Add(*this); }

void Rigidbody::OnDisable() {
  if (auto* world = gameObject().engine().FindSystem<PhysicsWorld>()) world->Remove(*this);
}

Vec3 Rigidbody::velocity() const { return entry_ ? ToVec3(entry_->body->getLinearVelocity()) : velocity_; }
Vec3 Rigidbody::angularVelocity() const {
  return entry_ ? ToVec3(entry_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetVelocity(Vec3 v) {
  if (BodyEntry* e = Prepared()) {
    if (!e->kinematic) e->body->setLinearVelocity(ToBt(v));
  } else if (!isKinematic) {
    velocity_ = v;
  }
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
  if (BodyEntry* e = Prepared()) {
    if (!e->kinematic) e->body->setAngularVelocity(ToBt(w));
  } else if (!isKinematic) {
    angularVelocity_ = w;
  }
}

void Rigidbody::SetMass(float m) {
  mass = m;
  Prepared();
}

void Rigidbody::SetKinematic(bool k) {
  isKinematic = k;
  Prepared();
}

void Rigidbody::SetCenterOfMass(Vec3 local) {
  centerOfMass = local;
  automaticCenterOfMass = false;
  Prepared();
}

void Rigidbody::SetInertiaTensor(Vec3 localDiagonal) {
  inertiaTensor = localDiagonal;
  automaticInertia = false;
  Prepared();
}

Vec3 Rigidbody::worldCenterOfMass() const {
  if (const BodyEntry* e = Prepared()) return lanes::ToVec3(CenterOf(*e));
  return transform().position() + transform().rotation() * centerOfMass;
}

void Rigidbody::AddForce(Vec3 f, ForceMode mode) {
  BodyEntry* e = Prepared();
  if (!e || e->kinematic) return;
  btRigidBody& b = *e->body;
  switch (mode) {
    case ForceMode::Force: b.applyCentralForce(ToBt(f)); break;
    case ForceMode::Acceleration: b.applyCentralForce(ToBt(f * e->mass)); break;
    case ForceMode::Impulse: b.applyCentralImpulse(ToBt(f)); break;
    case ForceMode::VelocityChange: b.setLinearVelocity(b.getLinearVelocity() + ToBt(f)); break;
  }
}

void Rigidbody::AddRelativeForce(Vec3 localF, ForceMode mode) { AddForce(transform().rotation() * localF, mode); }

void Rigidbody::AddForceAtPosition(Vec3 f, Vec3 worldPoint, ForceMode mode) {
  BodyEntry* e = Prepared();
  if (!e || e->kinematic) return;
  btRigidBody& b = *e->body;
  const lanes::F4 r = lanes::Of(worldPoint) - CenterOf(*e);
  switch (mode) {
    case ForceMode::Force: ApplyForceAt(b, lanes::Of(f), r); break;
    case ForceMode::Acceleration: ApplyForceAt(b, lanes::Of(f * e->mass), r); break;
    case ForceMode::Impulse: b.applyImpulse(ToBt(f), lanes::ToBt(r)); break;
    case ForceMode::VelocityChange: b.applyImpulse(ToBt(f * e->mass), lanes::ToBt(r)); break;
  }
}

Vec3 Rigidbody::ToWorldTorque(Vec3 angularAcceleration) const {
  // I_world alpha = R I_principal R^T alpha, R the principal axes in the world.
  const btRigidBody& b = *entry_->body;
  const btMatrix3x3& r = b.getWorldTransform().getBasis();
  const btVector3 inPrincipal = r.transpose() * ToBt(angularAcceleration);
  return ToVec3(r * (b.getLocalInertia() * inPrincipal));
}

void Rigidbody::AddTorque(Vec3 t, ForceMode mode) {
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

Vec3 Rigidbody::GetPointVelocity(Vec3 worldPoint) const {
  // Bullet's getVelocityInLocalPoint, in lanes.
  if (const BodyEntry* e = Prepared()) {
    const btRigidBody& b = *e->body;
    const lanes::F4 r = lanes::Of(worldPoint) - CenterOf(*e);
    return lanes::ToVec3(lanes::Of(b.getLinearVelocity()) + lanes::Cross(lanes::Of(b.getAngularVelocity()), r));
  }
  return velocity_ + glm::cross(angularVelocity_, worldPoint - worldCenterOfMass());
}

void Rigidbody::MovePosition(Vec3 p) {
  if (!entry_) {
    transform().SetPosition(p);
    return;
  }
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
