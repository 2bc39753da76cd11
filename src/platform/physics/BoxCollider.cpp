/*
 * Registers the box collider as a component and reports a new centre or size to physics, ignoring
 * writes of identical bits.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/BulletMath.h"

namespace bm {

BM_REGISTER_COMPONENT(BoxCollider)

void BoxCollider::SetCenter(Vec3 c) {
  if (SameBits(c, center_)) return;
  center_ = c;
  ShapeWritten();
}

void BoxCollider::SetSize(Vec3 s) {
  if (SameBits(s, size_)) return;
  size_ = s;
  ShapeWritten();
}

}  // namespace bm
