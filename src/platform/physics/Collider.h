#pragma once
// Base of the colliders. The colliders of an object and of its descendants that
// have no Rigidbody of their own form that body's shape; colliders with no enabled
// Rigidbody above them are static (writing their transform still moves them).
//
// A trigger collides with nothing: it reports the colliders that overlap it, static
// ones included, through OnTriggerEnter / Stay / Exit.
//
// The authored fields are read from the template; after that they change through the
// setters, which tell the physics world (it never looks at the fields on its own).
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace bm {

class PhysicsScene;
class Rigidbody;
struct ColliderEntry;

class Collider : public Component {
 public:
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);

  // The body this collider is part of, or null when it is static or not in the world.
  Rigidbody* attachedRigidbody() const;
  // Centre of the collider in world space.
  Vec3 worldCenter() const { return LocalToWorld(localCenter()); }

  // Box in the object's own space: centre and full size (scaled with the object).
  virtual Vec3 localCenter() const = 0;
  virtual Vec3 localSize() const = 0;

  // Names the collider in the physics world's records; 0 before it first entered one.
  std::uint64_t id() const { return id_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  template <class V>
  void VisitColliderFields(V& v) {
    v("isTrigger", isTrigger_);
  }
  // Tells the physics world that the shape or the trigger flag changed.
  void ShapeWritten();

 private:
  friend class PhysicsScene;
  Vec3 LocalToWorld(Vec3 local) const;

  bool isTrigger_ = false;
  ColliderEntry* entry_ = nullptr;  // while in the world
  PhysicsScene* scene_ = nullptr;   // the world's records it is in
  std::uint64_t id_ = 0;            // stable for the collider's life once it entered a world
};

}  // namespace bm
