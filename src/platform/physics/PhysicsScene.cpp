#include "platform/physics/PhysicsScene.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderBoxes.h"

namespace bm {

namespace {

// Bullet's step works out every body's next pose a second time, to find the ones
// moving fast enough to be swept ahead; a body sweeps only with a motion threshold,
// and none is given one here, so the pass comes to resetting the hit fractions.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void createPredictiveContacts(btScalar timeStep) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      if (m_nonStaticRigidBodies[i]->getCcdSquareMotionThreshold() != 0) {
        btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
        return;
      }
    }
    releasePredictiveContacts();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) m_nonStaticRigidBodies[i]->setHitFraction(1);
  }
};

// Triggers have no contact response: they never need Bullet's narrow phase, their
// overlaps are read from the broadphase pairs.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (!a->hasContactResponse() || !b->hasContactResponse()) return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

PhysicsScene::PhysicsScene()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get())) {
  dispatcher_->setNearCallback(NearCallback);
  // A moving body's bounds in the broadphase reach half its size ahead along its way,
  // so a hull under way leaves them every few dozen steps instead of every step (each
  // time it does, Bullet re-inserts it and meets it against every tree). Only which
  // pairs are looked at changes: contacts and trigger overlaps are the boxes' own.
  broadphase_->setVelocityPrediction(0.5f);
  // Only what moves gets new bounds each step (bodies never sleep; resting static
  // colliders do).
  world_->setForceUpdateAllAabbs(false);
  world_->setGravity(ToBt(gravity_));
}

PhysicsScene::~PhysicsScene() {
  // Components still in the world at the end (normally none) are told only while
  // they are alive.
  for (auto& c : colliders_) {
    DropOwnObject(*c);
    if (c->ref) c->collider->entry_ = nullptr;
  }
  for (auto& b : bodies_) {
    RemoveFromBullet(*b);
    if (b->ref) {
      b->rb->entry_ = nullptr;
      b->rb->live_ = {};
    }
  }
}

// --- stepping ---------------------------------------------------------------------

// Looks at the colliders only when one came, went, was set or may have been moved.
void PhysicsScene::ResolveColliders() {
  if (!ownersDirty_ && !collidersChanged_ && sceneryCheckedAt_ == Transform::sceneryChangeCount() &&
      bodyPartsCheckedAt_ == Transform::bodyPartChangeCount())
    return;
  if (ownersDirty_) {
    for (auto& c : colliders_) c->dirty = true;
    ownersDirty_ = false;
  }
  for (auto& c : colliders_) {
    if (c->dirty || c->watch.Changed()) Resolve(*c);
  }
  sceneryCheckedAt_ = Transform::sceneryChangeCount();
  bodyPartsCheckedAt_ = Transform::bodyPartChangeCount();
  collidersChanged_ = false;
}

void PhysicsScene::Sync() {
  ResolveColliders();
  for (auto& e : bodies_) {
    BodyEntry& b = *e;
    // The scale changes only with a write to the transform or an ancestor; checked
    // before KeepFinite, which may take the transform's count.
    if (b.watch.Changed() && Differs(b.transform->lossyScale(), b.builtScale)) b.shapeDirty = true;
    KeepFinite(b);
    const bool moved = b.watch.Changed();
    if (b.shapeDirty) {
      Rebuild(b);  // places the body where its transform stands
    } else if (moved) {
      Teleport(b);
    }
    if (b.moveRequested) {
      b.moveRequested = false;
      Transform& t = *b.transform;
      t.SetPositionAndRotation(b.movePosition, b.moveRotation);
      const btTransform com = ObjectFrame(t) * b.principal;
      // A kinematic body gets the speed of the move from Bullet (it pushes what it
      // meets); a dynamic one is placed there.
      if (b.kinematic) {
        b.body->setWorldTransform(com);
      } else {
        b.body->setCenterOfMassTransform(com);
        b.body->setInterpolationWorldTransform(com);
      }
      b.watch.Retake();
      Expose(b);
    }
    b.start = b.body->getWorldTransform();
    b.startVelocity = b.body->getLinearVelocity();
    b.startAngularVelocity = b.body->getAngularVelocity();
    for (ColliderEntry* c : b.triggers)
      if (c->object) c->object->setWorldTransform(b.start * c->local.pose);
  }
}

void PhysicsScene::KeepFinite(BodyEntry& b) {
  Transform& t = *b.transform;
  if (b.watch.Changed()) {
    const Vec3 p = t.position();
    const Quat q = t.rotation();
    if (!Finite(ToBt(q, p))) {
      LogWarning("Rigidbody on '", t.gameObject().name, "': its position or rotation is not a number; put back");
      Vec3 back;
      Quat backRotation;
      ObjectPose(b, b.body->getWorldTransform(), back, backRotation);
      t.SetPositionAndRotation(back, backRotation);
      b.watch.Watch(t);
    }
  }
  if (b.moveRequested && !Finite(ToBt(b.moveRotation, b.movePosition))) b.moveRequested = false;
  btRigidBody& body = *b.body;
  if (!Finite(body.getLinearVelocity()) || !Finite(body.getAngularVelocity()) || !Finite(body.getTotalForce()) ||
      !Finite(body.getTotalTorque())) {
    LogWarning("Rigidbody on '", t.gameObject().name, "': a velocity or force is not a number; the body is stopped");
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.clearForces();
  }
}

void PhysicsScene::WriteBack() {
  const bool sceneryWasChecked = !sceneryMayHaveMoved();
  for (auto& e : bodies_) {
    BodyEntry& b = *e;
    if (b.kinematic) continue;
    if (!Finite(b.body->getWorldTransform())) {
      // Forces beyond what a float holds: back to where the step began, at rest.
      LogWarning("Rigidbody on '", b.rb->gameObject().name, "': moved beyond the numbers; put back and stopped");
      b.body->setCenterOfMassTransform(b.start);
      b.body->setLinearVelocity(btVector3(0, 0, 0));
      b.body->setAngularVelocity(btVector3(0, 0, 0));
    }
    Vec3 p;
    Quat q;
    ObjectPose(b, b.body->getWorldTransform(), p, q);
    b.transform->SetPositionAndRotation(p, q);
    b.watch.Retake();
    Expose(b);
  }
  // Bodies are not scenery: what the step wrote leaves the scenery's bounds as good as before.
  if (sceneryWasChecked) sceneryCheckedAt_ = Transform::sceneryChangeCount();
}

}  // namespace bm
