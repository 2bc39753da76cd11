/*
 * Measures a chart point against a list of lanes. Both queries take the distance to the nearest
 * point of a lane's middle line less its half-width, and the smallest result decides.
 */
#include "traffic/KeepClear.h"

#include <algorithm>
#include <limits>

namespace bm {

namespace {

// The point of the segment a-b nearest to p.
Vec2 NearestOnSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float length2 = glm::dot(ab, ab);
  // A disc has both ends at its centre; returning here avoids a division by zero.
  if (length2 <= 0) return a;
  return a + ab * std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f);
}

}  // namespace

void KeepClear::AddLane(Vec2 from, Vec2 to, float halfWidth) { lanes_.push_back({from, to, std::max(0.0f, halfWidth)}); }

float KeepClear::Clearance(Vec2 p) const {
  float clearance = std::numeric_limits<float>::max();
  for (const Lane& lane : lanes_)
    clearance = std::min(clearance, glm::distance(p, NearestOnSegment(p, lane.from, lane.to)) - lane.halfWidth);
  return clearance;
}

Vec2 KeepClear::Away(Vec2 p) const {
  Vec2 away(0);
  float best = std::numeric_limits<float>::max();
  for (const Lane& lane : lanes_) {
    const Vec2 out = p - NearestOnSegment(p, lane.from, lane.to);
    const float clearance = glm::length(out) - lane.halfWidth;
    // On a tie the lane added first keeps its direction.
    if (clearance >= best) continue;
    best = clearance;
    away = glm::length(out) > 0 ? glm::normalize(out) : Vec2(0);
  }
  return away;
}

}  // namespace bm
