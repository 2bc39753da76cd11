/*
 * Tests a collider's own object for a tag first, then falls back to the object of its rigidbody,
 * if it has one.
 */
#include "missions/ContactTag.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace bm {

bool ColliderIsTagged(const Collider& collider, std::string_view tag) {
  if (collider.gameObject().CompareTag(tag)) return true;
  const Rigidbody* body = collider.attachedRigidbody();
  return body && body->gameObject().CompareTag(tag);
}

}  // namespace bm
