// The collider records of the physics scene: entering and leaving, finding the
// body they belong to, their own Bullet objects.
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/ColliderBoxes.h"
#include "platform/physics/PhysicsScene.h"

namespace bm {

void PhysicsScene::Add(Collider& c) {
  if (c.entry_) return;
  auto entry = std::make_unique<ColliderEntry>();
  ColliderEntry& e = *entry;
  e.collider = &c;
  e.ref = &c;
  if (c.id_ == 0) c.id_ = nextColliderId_++;
  e.id = c.id_;
  e.info.collider = &e;
  c.entry_ = &e;
  c.scene_ = this;
  byId_[e.id] = &e;
  colliders_.push_back(std::move(entry));
  collidersChanged_ = true;
  Resolve(e);
}

// At once, as when it came in: a ray or a force right after the change sees it.
void PhysicsScene::ColliderChanged(ColliderEntry& c) {
  collidersChanged_ = true;
  Resolve(c);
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
  ++ownObjectsVersion_;
  world_->removeCollisionObject(c.object.get());
  c.object.reset();
  c.shape.reset();
}

void PhysicsScene::PlaceOwnObject(ColliderEntry& c, const btTransform& pose) {
  ++ownObjectsVersion_;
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
  c.trigger = col.isTrigger();
  c.center = col.localCenter();
  c.size = col.localSize();
  c.dirty = false;
  if (owner) {
    // Its place in the body is worked out when the body is rebuilt.
    owner->shapeDirty = true;
    c.watch.Watch(col.transform(), &owner->rb->transform());
    c.watch.MarkBodyPart();
    if (c.trigger) {
      c.local = WorldBox(col);
      PlaceOwnObject(c, c.local.pose);  // carried along with the body before each step
    }
    return;
  }
  const BoxPose box = WorldBox(col);
  c.watch.Watch(col.transform());
  c.watch.MarkScenery();
  if (!Finite(box.pose) || !Finite(box.halfExtents)) {
    LogWarning("BoxCollider on '", col.gameObject().name, "': its place is not a number; left out until moved");
    DropOwnObject(c);
    return;
  }
  c.local = box;
  PlaceOwnObject(c, box.pose);
}

}  // namespace bm
