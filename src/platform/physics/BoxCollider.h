#pragma once
// A box collider: centre and full size in the object's own space, scaled by the
// object's lossy scale.
#include "platform/core/FieldRange.h"
#include "platform/physics/Collider.h"

namespace bm {

class BoxCollider final : public Collider {
  BM_COMPONENT(BoxCollider)
 public:
  template <class V>
  void VisitFields(V& v) {
    VisitColliderFields(v);
    v("center", center_, Range{-100000, 100000});  // local centre
    v("size", size_, Range{0, 100000});            // local full extents, metres before scaling
  }

  Vec3 center() const { return center_; }
  Vec3 size() const { return size_; }
  void SetCenter(Vec3 c);
  void SetSize(Vec3 s);

  Vec3 localCenter() const override { return center_; }
  Vec3 localSize() const override { return size_; }

 private:
  Vec3 center_{0};
  Vec3 size_{1};
};

}  // namespace bm
