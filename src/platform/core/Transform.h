#pragma once
// Position, rotation and scale of a scene object, relative to its parent, and the
// ordered list of its children (a child's sibling index is its place in that list).
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace bm {

class GameObject;

class Transform : public Object {
 public:
  explicit Transform(GameObject& owner);

  GameObject& gameObject() const { return *owner_; }

  // Local pose, relative to the parent.
  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return EulerAngles(localRotation_); }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat q);
  void SetLocalScale(Vec3 s);
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Euler(degrees)); }

  // World pose.
  Vec3 position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }
  Quat rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }
  Vec3 eulerAngles() const { return EulerAngles(rotation()); }
  float yaw() const { return EulerYaw(rotation()); }  // eulerAngles().y
  Vec3 lossyScale() const;
  void SetPosition(Vec3 p);
  void SetRotation(Quat q);
  void SetEulerAngles(Vec3 degrees) { SetRotation(Euler(degrees)); }
  void SetPositionAndRotation(Vec3 p, Quat q);

  Vec3 forward() const { return rotation() * Axis::kForward; }
  Vec3 right() const { return rotation() * Axis::kRight; }
  Vec3 up() const { return rotation() * Axis::kUp; }

  [[gnu::always_inline]] Vec3 TransformPoint(Vec3 local) const {
    // A root's inline, so the point stays in registers: GCC hands a returned vector
    // back through the stack in a way that stalls the load after the call.
    if (!parent_) [[likely]]
      return localPosition_ + localRotation_ * (localScale_ * local);
    return TransformPointFromParents(local);
  }
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }
  Mat4 localToWorldMatrix() const;

  void Rotate(Vec3 eulerDegrees);  // about the object's own axes
  void RotateAround(Vec3 point, Vec3 axis, float degrees);
  void Translate(Vec3 worldOffset) { SetPosition(position() + worldOffset); }
  void LookAt(Vec3 worldTarget, Vec3 up = Axis::kUp);

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // Re-parents; with worldPositionStays the world pose is kept, otherwise the local one.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(childCount() - 1); }
  // A descendant by a "/"-separated path of names ("Waypoints/WP03"), or null.
  Transform* Find(std::string_view path) const;
  Transform* root();
  bool IsChildOf(const Transform& other) const;

  // Bumped on every write of the local pose or parent; physics and rendering use it
  // to notice that someone moved the object.
  unsigned changeCount() const { return changeCount_; }
  // Writes of every transform marked as carrying scenery (static colliders and their
  // ancestors), counted together: ray casts trust the physics world's bounds of the
  // scenery while this has not moved.
  static unsigned long long sceneryChangeCount() { return sceneryChanges_; }
  void MarkScenery() const { scenery_ = true; }
  // Writes of every transform marked as holding a body's collider (a collider's object
  // below its body and the objects between them), counted together: physics looks at
  // those colliders again only when this moved.
  static unsigned long long bodyPartChangeCount() { return bodyPartChanges_; }
  void MarkBodyPart() const { bodyPart_ = true; }
  // A body's own object: physics writes it every step, and it moves no scenery and no part.
  void ClearScenery() const { scenery_ = bodyPart_ = false; }

 private:
  friend class GameObject;
  Vec3 TransformPointFromParents(Vec3 local) const;
  friend class Engine;
  friend class TreeBuilder;
  void Detach();
  void Touch() {
    ++changeCount_;
    sceneryChanges_ += scenery_;
    bodyPartChanges_ += bodyPart_;
  }

  GameObject* owner_;
  Vec3 localPosition_{0};
  Quat localRotation_ = Identity();
  Vec3 localScale_{1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  unsigned changeCount_ = 0;
  mutable bool scenery_ = false;
  mutable bool bodyPart_ = false;
  static inline unsigned long long sceneryChanges_ = 0;
  static inline unsigned long long bodyPartChanges_ = 0;
};

}  // namespace bm
