#pragma once
// Where an object stands in the frame of one of its ancestors, kept between calls
// while neither the object nor one between them is written (re-parenting included).
// Its world position is then the ancestor's TransformPoint of that place: the same
// arithmetic as Transform::position(), in the same order, so the same number to the
// bit, with the steps below the ancestor done only when they changed. A hull's
// buoyancy points under a folder of the hull ask for their positions several times
// every physics step while only the hull moves.
#include <vector>

#include "platform/core/Transform.h"

namespace bm {

class PointInFrame {
 public:
  // World position of `point`, which should lie below `frame`; one that does not
  // (or no longer does) is read from its own transform.
  Vec3 Position(const Transform& point, const Transform& frame) {
    if (Stale(point, frame)) Take(point, frame);
    if (!below_) return point.position();
    return frame.TransformPoint(inFrame_);
  }

 private:
  struct Seen {
    const Transform* transform = nullptr;
    unsigned count = 0;
  };
  // Reads from the point upwards and stops at the first change, so an object that
  // was re-parented away (and perhaps destroyed since) is never read.
  bool Stale(const Transform& point, const Transform& frame) const {
    if (frame_ != &frame || chain_.empty() || chain_.front().transform != &point) return true;
    for (const Seen& s : chain_)
      if (s.transform->changeCount() != s.count) return true;
    return false;
  }
  void Take(const Transform& point, const Transform& frame);

  const Transform* frame_ = nullptr;
  std::vector<Seen> chain_;  // the point, then its ancestors below the frame
  bool below_ = false;
  Vec3 inFrame_{0};
};

}  // namespace bm
