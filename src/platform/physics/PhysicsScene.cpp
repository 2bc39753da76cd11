#include "platform/physics/PhysicsScene.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MassProperties.h"
#include "platform/physics/Rigidbody.h"

namespace bm {

namespace {

constexpr float kMinMass = 1e-7f;
constexpr float kMinHalfExtent = 1e-4f;
constexpr float kMaxHalfExtent = 1e5f;  // Bullet drops objects of a million metres
constexpr float kBoxMargin = 0.04f;

// Triggers have no contact response: they never need Bullet's narrow phase, their
// overlaps are read from the broadphase pairs.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (!a->hasContactResponse() || !b->hasContactResponse()) return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

std::unique_ptr<btBoxShape> MakeBox(const btVector3& half) {
  auto box = std::make_unique<btBoxShape>(half);
  // A thin box keeps its size: the margin lies inside the box.
  box->setMargin(std::min(kBoxMargin, 0.5f * half.minAxis()));
  return box;
}

// Bullet damps as v *= (1 - d)^dt; the game's drag damps as v *= 1 / (1 + drag dt).
float BulletDamping(float drag, float dt) {
  if (!(drag > 0)) return 0;
  return 1 - std::pow(1 + drag * dt, -1 / dt);
}

bool Finite(const btVector3& v) { return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()); }
bool Finite(const btTransform& t) {
  const btQuaternion q = t.getRotation();
  return Finite(t.getOrigin()) && std::isfinite(q.x()) && std::isfinite(q.y()) && std::isfinite(q.z()) &&
         std::isfinite(q.w());
}

// Whether the collider's authored fields differ from those applied.
bool ShapeChanged(const ColliderEntry& c) {
  if (c.box) return c.box->isTrigger != c.trigger || c.box->center != c.center || c.box->size != c.size;
  const Collider& col = *c.collider;
  return col.isTrigger != c.trigger || col.localCenter() != c.center || col.localSize() != c.size;
}

// A collider's box in world space as the scene holds it now.
BoxPose WorldBox(const Collider& c) {
  const Transform& t = c.transform();
  BoxPose box;
  box.pose = ToBt(t.rotation(), t.TransformPoint(c.localCenter()));
  const Vec3 half = glm::clamp(glm::abs(t.lossyScale() * c.localSize()) * 0.5f, Vec3(kMinHalfExtent), Vec3(kMaxHalfExtent));
  box.halfExtents = ToBt(half);
  return box;
}

bool IsIdentity(const btTransform& t) {
  constexpr float kTolerance = 1e-6f;
  const btQuaternion q = t.getRotation();
  return t.getOrigin().length2() < kTolerance * kTolerance && std::abs(std::abs(q.w()) - 1) < kTolerance;
}

btTransform ObjectFrame(const Transform& t) { return ToBt(t.rotation(), t.position()); }

}  // namespace

PhysicsScene::PhysicsScene()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())) {
  dispatcher_->setNearCallback(NearCallback);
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
    if (b->ref) b->rb->entry_ = nullptr;
  }
}

// --- bodies -----------------------------------------------------------------------

void PhysicsScene::Add(Rigidbody& rb) {
  if (rb.entry_) return;
  auto entry = std::make_unique<BodyEntry>();
  BodyEntry& b = *entry;
  b.rb = &rb;
  b.ref = &rb;
  b.info.body = &b;
  b.shape = std::make_unique<btEmptyShape>();
  b.body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, b.shape.get()));
  b.body->setUserPointer(&b.info);
  b.body->setActivationState(DISABLE_DEACTIVATION);  // bodies never sleep
  // Gravity is set per body (useGravity); the angular velocity changes by torques
  // alone, without Bullet's gyroscopic term.
  b.body->setFlags((b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY) & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
  b.body->setSleepingThresholds(0, 0);
  rb.entry_ = &b;
  rb.scene_ = this;
  bodies_.push_back(std::move(entry));
  ownersDirty_ = true;
  b.kinematic = !rb.isKinematic;  // forces the first ApplyFields to set everything
  ApplyFields(b);
  ResolveColliders();
  Rebuild(b);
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
  std::erase_if(bodies_, [&](const auto& e) { return e.get() == b; });
  ownersDirty_ = true;
}

void PhysicsScene::AddToBullet(BodyEntry& b) {
  if (b.inBulletWorld) return;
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

void PhysicsScene::ApplyFields(BodyEntry& b) {
  Rigidbody& rb = *b.rb;
  if (rb.isKinematic != b.kinematic) {
    b.kinematic = rb.isKinematic;
    int flags = b.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.body->setCollisionFlags(flags);
    b.shapeDirty = true;  // mass and broadphase group change with it
  }
  if (!(rb.mass >= kMinMass) || !std::isfinite(rb.mass)) {
    LogWarning("Rigidbody on '", rb.gameObject().name, "': mass ", rb.mass, " is not a positive number; using ",
               kMinMass, " kg");
    rb.mass = kMinMass;
  }
  if (rb.mass != b.mass) {
    b.mass = rb.mass;
    b.shapeDirty = true;
  }
  if (rb.centerOfMass != b.centerOfMassField || rb.automaticCenterOfMass != b.autoCenter ||
      rb.inertiaTensor != b.inertiaField || rb.automaticInertia != b.autoInertia) {
    b.centerOfMassField = rb.centerOfMass;
    b.autoCenter = rb.automaticCenterOfMass;
    b.inertiaField = rb.inertiaTensor;
    b.autoInertia = rb.automaticInertia;
    b.shapeDirty = true;
  }
  if (rb.drag != b.drag || rb.angularDrag != b.angularDrag) {
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
    const float dt = 0.02f;
    b.body->setDamping(BulletDamping(b.drag, dt), BulletDamping(b.angularDrag, dt));
  }
  const Vec3 g = rb.useGravity ? gravity_ : Vec3(0);
  if (g != b.appliedGravity || rb.useGravity != b.useGravity) {
    b.useGravity = rb.useGravity;
    b.appliedGravity = g;
    b.body->setGravity(ToBt(g));
  }
  if (rb.transform().lossyScale() != b.builtScale) b.shapeDirty = true;
}

void PhysicsScene::Refresh(BodyEntry& b) {
  if (ownersDirty_) ResolveColliders();
  ApplyFields(b);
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
    boxes.push_back({ToVec3(box.pose.getOrigin()), ToQuat(box.pose.getRotation()), 2.0f * ToVec3(box.halfExtents)});
  }

  const MassProperties mp = ComputeMassProperties(
      boxes, b.mass, rb.automaticCenterOfMass ? std::nullopt : std::optional<Vec3>(rb.centerOfMass),
      rb.automaticInertia ? std::nullopt : std::optional<Vec3>(rb.inertiaTensor));
  b.centerOfMass = mp.centerOfMass;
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
      compound->addChildShape(solids[i]->local.pose, childShapes.back().get());
    }
    shape = std::move(compound);
  }
  for (ColliderEntry* c : triggers) {
    c->local.pose = toPrincipal * c->local.pose;
    PlaceOwnObject(*c, frame * b.principal * c->local.pose);
  }
  b.body->setCollisionShape(shape.get());
  b.shape = std::move(shape);
  b.childShapes = std::move(childShapes);
  b.solids = std::move(solids);
  b.triggers = std::move(triggers);

  if (b.kinematic)
    b.body->setMassProps(0, btVector3(0, 0, 0));
  else
    b.body->setMassProps(b.mass, ToBt(mp.inertia));
  const btVector3 v = b.body->getLinearVelocity(), w = b.body->getAngularVelocity();
  b.body->setCenterOfMassTransform(frame * b.principal);
  b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
  if (b.kinematic) {
    b.body->setLinearVelocity(btVector3(0, 0, 0));
    b.body->setAngularVelocity(btVector3(0, 0, 0));
  } else {
    b.body->setLinearVelocity(v);
    b.body->setAngularVelocity(w);
  }
  b.body->updateInertiaTensor();
  b.body->setGravity(ToBt(b.appliedGravity));
  AddToBullet(b);
  b.shapeDirty = false;
  b.watch.Watch(t);
}

void PhysicsScene::Teleport(BodyEntry& b) {
  const btTransform com = ObjectFrame(b.rb->transform()) * b.principal;
  b.body->setCenterOfMassTransform(com);
  b.body->setInterpolationWorldTransform(com);
  b.watch.Watch(b.rb->transform());
}

void PhysicsScene::ObjectPose(const BodyEntry& b, const btTransform& com, Vec3& position, Quat& rotation) {
  const btTransform frame = b.principalIsIdentity ? com : com * b.principal.inverse();
  position = ToVec3(frame.getOrigin());
  rotation = ToQuat(frame.getRotation());
}

// --- colliders --------------------------------------------------------------------

void PhysicsScene::Add(Collider& c) {
  if (c.entry_) return;
  auto entry = std::make_unique<ColliderEntry>();
  ColliderEntry& e = *entry;
  e.collider = &c;
  e.box = dynamic_cast<const BoxCollider*>(&c);
  e.ref = &c;
  if (c.id_ == 0) c.id_ = nextColliderId_++;
  e.id = c.id_;
  e.info.collider = &e;
  c.entry_ = &e;
  byId_[e.id] = &e;
  colliders_.push_back(std::move(entry));
  Resolve(e);
}

std::uint64_t PhysicsScene::Remove(Collider& c) {
  ColliderEntry* e = c.entry_;
  if (!e) return 0;
  const std::uint64_t id = e->id;
  DropOwnObject(*e);
  BodyEntry* owner = e->owner;
  c.entry_ = nullptr;
  byId_.erase(id);
  std::erase_if(colliders_, [&](const auto& x) { return x.get() == e; });
  if (owner) Rebuild(*owner);  // the compound must not keep a box that is gone
  return id;
}

BodyEntry* PhysicsScene::FindOwner(const Collider& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->entry_) return rb->entry_;
  return nullptr;
}

void PhysicsScene::DropOwnObject(ColliderEntry& c) {
  if (!c.object) return;
  world_->removeCollisionObject(c.object.get());
  c.object.reset();
  c.shape.reset();
}

void PhysicsScene::PlaceOwnObject(ColliderEntry& c, const btTransform& pose) {
  if (c.object && c.objectHalfExtents != c.local.halfExtents) DropOwnObject(c);  // resized
  if (!c.object) {
    c.objectHalfExtents = c.local.halfExtents;
    c.shape = MakeBox(c.local.halfExtents);
    c.object = std::make_unique<btCollisionObject>();
    c.object->setCollisionShape(c.shape.get());
    c.object->setUserPointer(&c.info);
    // A trigger carried by a body moves every step and Bullet updates its bounds; a
    // static one rests, and its bounds are updated here when it is moved.
    c.object->setActivationState(c.owner ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    c.object->setWorldTransform(pose);
    if (c.trigger) {
      c.object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_STATIC_OBJECT);
      world_->addCollisionObject(c.object.get(), kTriggerGroup, btBroadphaseProxy::AllFilter);
    } else {
      c.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
      world_->addCollisionObject(c.object.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
    return;
  }
  c.object->setWorldTransform(pose);
  if (!c.owner) world_->updateSingleAabb(c.object.get());
}

void PhysicsScene::Resolve(ColliderEntry& c) {
  Collider& col = *c.collider;
  BodyEntry* owner = FindOwner(col);
  const bool shapeChanged = ShapeChanged(c);
  if (owner != c.owner || shapeChanged) {
    if (c.owner) c.owner->shapeDirty = true;
    DropOwnObject(c);
    c.owner = owner;
  }
  c.trigger = col.isTrigger;
  c.center = col.localCenter();
  c.size = col.localSize();
  c.dirty = false;
  if (owner) {
    // Its place in the body is worked out when the body is rebuilt.
    owner->shapeDirty = true;
    c.watch.Watch(col.transform(), &owner->rb->transform());
    if (c.trigger) {
      c.local = WorldBox(col);
      PlaceOwnObject(c, c.local.pose);  // carried along with the body before each step
    }
    return;
  }
  const BoxPose box = WorldBox(col);
  c.watch.Watch(col.transform());
  if (!Finite(box.pose) || !Finite(box.halfExtents)) {
    LogWarning("BoxCollider on '", col.gameObject().name, "': its place is not a number; left out until moved");
    DropOwnObject(c);
    return;
  }
  c.local = box;
  PlaceOwnObject(c, box.pose);
}

// --- stepping ---------------------------------------------------------------------

void PhysicsScene::ResolveColliders() {
  if (ownersDirty_) {
    for (auto& c : colliders_) c->dirty = true;
    ownersDirty_ = false;
  }
  for (auto& c : colliders_) {
    if (c->dirty || c->watch.Changed() || ShapeChanged(*c)) Resolve(*c);
  }
}

void PhysicsScene::Sync() {
  ResolveColliders();
  for (auto& e : bodies_) {
    BodyEntry& b = *e;
    KeepFinite(b);
    ApplyFields(b);
    const bool moved = b.watch.Changed();
    if (b.shapeDirty) {
      Rebuild(b);  // places the body where its transform stands
    } else if (moved) {
      Teleport(b);
    }
    if (b.moveRequested) {
      b.moveRequested = false;
      Transform& t = b.rb->transform();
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
    }
    b.start = b.body->getWorldTransform();
    b.startVelocity = b.body->getLinearVelocity();
    b.startAngularVelocity = b.body->getAngularVelocity();
    for (ColliderEntry* c : b.triggers)
      if (c->object) c->object->setWorldTransform(b.start * c->local.pose);
  }
}

void PhysicsScene::KeepFinite(BodyEntry& b) {
  Transform& t = b.rb->transform();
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
    b.rb->transform().SetPositionAndRotation(p, q);
    b.watch.Retake();
  }
}

}  // namespace bm
