#pragma once
// The points a path follower moves along, sampled from its waypoints: straight
// legs between plain waypoints, quadratic Bezier curves through curve waypoints.
#include <optional>
#include <vector>

#include "platform/math/Math.h"

namespace bm {

// One waypoint of a path: a plain point, or a curve from start through control to end.
struct PathWaypoint {
  Vec3 position{0};                // the waypoint's own place
  std::optional<Vec3> p0, p1, p2;  // set together on a curve waypoint
  bool curve() const { return p0.has_value(); }
};

// (1 - t)^2 p0 + 2 (1 - t) t p1 + t^2 p2.
Vec3 Bezier(float t, Vec3 p0, Vec3 p1, Vec3 p2);

// The sampled path: waypoint 0 first, then for each waypoint its curve's samples
// (numPoints of them, the last exactly its end) or its position (after the end of a
// curve just before it, again); waypoint 0's own place a second time when it is
// plain. A looping path closes at its first point, so the ship sails on along the
// first leg instead of back along the first curve.
std::vector<Vec3> SamplePath(const std::vector<PathWaypoint>& waypoints, int numPoints, bool loop);

}  // namespace bm
