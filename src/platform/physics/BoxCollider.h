#pragma once
// A box collider: centre and full size in the object's own space, scaled by the
// object's lossy scale.
#include "platform/core/FieldRange.h"
#include "platform/physics/Collider.h"

namespace bm {

class BoxCollider final : public Collider {
  BM_COMPONENT(BoxCollider)
 public:
  Vec3 center{0};  // local centre
  Vec3 size{1};    // local full extents, metres before scaling

  template <class V>
  void VisitFields(V& v) {
    VisitColliderFields(v);
    v("center", center, Range{-100000, 100000});
    v("size", size, Range{0, 100000});
  }

  Vec3 localCenter() const override { return center; }
  Vec3 localSize() const override { return size; }
};

}  // namespace bm
