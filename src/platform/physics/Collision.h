#pragma once
// What a component learns in OnCollisionEnter: the other side of a first contact.
#include "platform/math/Math.h"

namespace bm {

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
  Collider* collider = nullptr;      // the other collider
  GameObject* gameObject = nullptr;  // the other's body object, or its collider's object when it has no body
  Rigidbody* rigidbody = nullptr;    // the other's body; null for a static collider
  // The other's velocity minus this one's at the contact point, as they moved just
  // before they met (m/s); its length is the speed of the impact.
  Vec3 relativeVelocity{0};
  Vec3 point{0};   // world contact point
  Vec3 normal{0};  // unit, pointing from the other towards this one
};

}  // namespace bm
