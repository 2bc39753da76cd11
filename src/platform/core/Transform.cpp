/*
 * Stores a local position, rotation and scale per object and derives world values by walking the
 * parent chain on demand, so there is no cached world pose to go stale. The world setters convert
 * through the parent and end in the local setters, which call Touch to move the change counters. A
 * parent pointer and the parent's child list are edited together, and GameObject::treeChanges_ is
 * bumped with them. SetParent refuses loops, which the upward walks and recursions rely on to end.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace bm {

namespace {
// A scale of 0 has no inverse, so that axis gives 0 instead of a division by zero: (6, 4, 5) by
// (2, 0, 1) is (3, 0, 5).
Vec3 SafeDivide(Vec3 v, Vec3 s) {
  auto d = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {d(v.x, s.x), d(v.y, s.y), d(v.z, s.z)};
}
}  // namespace

Transform::Transform(GameObject& owner) : owner_(&owner) {
  // A transform lives and dies with its object.
  token_ = static_cast<Object&>(owner).lifeToken();
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  Touch();
}
void Transform::SetLocalRotation(Quat q) {
  // Normalized so that rounding from repeated products, as in Rotate, cannot build up until the
  // rotation also scales.
  localRotation_ = glm::normalize(q);
  Touch();
}
void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  Touch();
}

Vec3 Transform::TransformPointFromParents(Vec3 local) const {
  // A loop, not a recursion: GCC compiles the recursive form with a trip of the
  // argument through the stack that stalls the loads after it.
  for (const Transform* t = this; t; t = t->parent_)
    local = t->localPosition_ + t->localRotation_ * (t->localScale_ * local);
  return local;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  // The outermost parent is undone first, then each level in reverse: shift, rotation, scale.
  // Under an unrotated parent at x = 10 with scale 2, world x = 14 becomes (14 - 10) / 2 = 2.
  Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  return SafeDivide(glm::inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

// A per-axis product that leaves rotations out, so it is approximate below a rotated parent with
// uneven scale.
Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::SetPosition(Vec3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }
void Transform::SetRotation(Quat q) { SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q); }
void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
  SetPosition(p);
  SetRotation(q);
}

Mat4 Transform::localToWorldMatrix() const {
  Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) * glm::scale(Mat4(1), localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

void Transform::Rotate(Vec3 eulerDegrees) { SetLocalRotation(localRotation_ * Euler(eulerDegrees)); }

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
  Quat q = AngleAxis(degrees, axis);
  // Swings the offset from the point: with the point at x = 1, the object at x = 3 and 180 degrees
  // about the y axis, the offset 2 becomes -2 and the object lands at x = -1.
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(Vec3 worldTarget, Vec3 up) {
  Vec3 d = worldTarget - position();
  // A target at the object's own place gives no direction, so the rotation stays.
  if (glm::length(d) > 1e-9f) SetRotation(LookRotation(d, up));
}

void Transform::Detach() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  ++GameObject::treeChanges_;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_ || newParent == this) return;
  if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
  // Read before Detach: these calls walk parent_, and once it is cleared they would return local
  // values.
  Vec3 p = position();
  Quat q = rotation();
  Vec3 s = lossyScale();
  Detach();
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  ++GameObject::treeChanges_;
  if (worldPositionStays) {
    SetPosition(p);
    SetRotation(q);
    // Set without SetLocalScale; the Touch below counts it.
    localScale_ = parent_ ? SafeDivide(s, parent_->lossyScale()) : s;
  }
  Touch();
  owner_->RefreshActive();
}

Transform* Transform::GetChild(int index) const {
  return index >= 0 && index < childCount() ? children_[static_cast<size_t>(index)] : nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::find(s.begin(), s.end(), this));
  // Clamped after the removal, when the list is one shorter: with three children, an index of 2 or
  // more meets a size of 2 and lands last.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
  ++GameObject::treeChanges_;
}

// Each pass cuts one name off the path and steps to the first child that bears it, without going
// back to try a later child of the same name. An empty path returns this object.
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty() && t) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->owner_->name == name) {
        next = c;
        break;
      }
    t = next;
  }
  return const_cast<Transform*>(t);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

}  // namespace bm
