/*
 * Flattens a waypoint list into one polyline, stepping each curve evenly in t, so the spacing of
 * its points need not be even in distance.
 */
#include "traffic/PathPoints.h"

namespace bm {

Vec3 Bezier(float t, Vec3 p0, Vec3 p1, Vec3 p2) {
  const float u = 1 - t;
  return u * u * p0 + 2 * u * t * p1 + t * t * p2;
}

std::vector<Vec3> SamplePath(const std::vector<PathWaypoint>& waypoints, int numPoints, bool loop) {
  std::vector<Vec3> points;
  if (waypoints.empty()) return points;
  points.push_back(waypoints[0].position);
  for (size_t i = 0; i < waypoints.size(); ++i) {
    const PathWaypoint& w = waypoints[i];
    if (w.curve()) {
      const int n = numPoints < 1 ? 1 : numPoints;  // at least the end of the curve
      // Starting at 1 leaves out p0 itself; with n = 4, t runs 0.25, 0.5, 0.75, then p2 is copied,
      // free of rounding.
      for (int j = 1; j <= n; ++j)
        points.push_back(j == n ? *w.p2 : Bezier(static_cast<float>(j) / n, *w.p0, *w.p1, *w.p2));
    } else {
      if (i > 0 && waypoints[i - 1].curve()) points.push_back(*waypoints[i - 1].p2);
      points.push_back(w.position);
    }
  }
  if (loop) points.push_back(points.front());
  return points;
}

}  // namespace bm
