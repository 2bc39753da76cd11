#include "platform/core/PointInFrame.h"

namespace bm {

void PointInFrame::Take(const Transform& point, const Transform& frame) {
  frame_ = &frame;
  chain_.clear();
  chain_.push_back({&point, point.changeCount()});
  // Transform::position(): each ancestor in turn takes the point into its parent's frame.
  Vec3 p = point.localPosition();
  const Transform* t = point.parent();
  for (; t && t != &frame; t = t->parent()) {
    p = t->localPosition() + t->localRotation() * (t->localScale() * p);
    chain_.push_back({t, t->changeCount()});
  }
  below_ = t == &frame;
  inFrame_ = p;
}

}  // namespace bm
