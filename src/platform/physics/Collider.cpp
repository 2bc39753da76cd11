/*
 * Ties a collider's life to the physics world: enabling adds it, disabling removes it and
 * destruction is reported separately. While it is in the world, entry_ leads to its body and
 * carries shape changes to the scene.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsEntries.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/PhysicsWorld.h"

namespace bm {

Rigidbody* Collider::attachedRigidbody() const { return entry_ && entry_->owner ? entry_->owner->rb : nullptr; }

void Collider::SetTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  ShapeWritten();
}

void Collider::ShapeWritten() {
  // Without an entry the new value just stays in the field.
  if (entry_) scene_->ColliderChanged(*entry_);
}

Vec3 Collider::LocalToWorld(Vec3 local) const { return transform().TransformPoint(local); }

void Collider::OnEnable() { gameObject().engine().System<PhysicsWorld>().Add(*this); }

void Collider::OnDisable() {
  if (auto* world = gameObject().engine().FindSystem<PhysicsWorld>()) world->Remove(*this);
}

void Collider::OnDestroy() {
  if (auto* world = gameObject().engine().FindSystem<PhysicsWorld>()) world->Destroyed(*this);
}

}  // namespace bm
