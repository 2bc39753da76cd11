#pragma once
// Waters traffic keeps clear of, on the chart (x, z): lanes of a given half-width
// along a leg, and discs round a point (a lane of no length). A ship asks how far
// it is from their nearest edge and which way leads out of them.
#include <vector>

#include "platform/math/Math.h"

namespace bm {

class KeepClear {
 public:
  void AddDisc(Vec2 centre, float radius) { AddLane(centre, centre, radius); }
  void AddLane(Vec2 from, Vec2 to, float halfWidth);
  bool empty() const { return lanes_.empty(); }

  // Metres from p to the nearest edge of the waters: negative inside, a large
  // number when there are none.
  float Clearance(Vec2 p) const;
  // The way out from p: the unit vector from the middle line of the nearest lane
  // (or the centre of the nearest disc) towards p. Zero when there are no waters
  // or p lies on that line.
  Vec2 Away(Vec2 p) const;

 private:
  struct Lane {
    Vec2 from, to;
    float halfWidth;
  };
  std::vector<Lane> lanes_;
};

}  // namespace bm
