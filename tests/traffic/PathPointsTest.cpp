// Sampling a path's waypoints into the points a follower moves along.
#include <gtest/gtest.h>

#include "traffic/PathPoints.h"

using namespace bm;

namespace {

const Vec3 A(0, 0, 0), B(100, 0, 0), C(100, 0, 100), D(0, 0, 200);
const Vec3 W(-10, 0, -10), S(0, 0, 300), K(100, 0, 300), E(100, 0, 400);

PathWaypoint Plain(Vec3 p) { return {p}; }
PathWaypoint Curve() { return {W, S, K, E}; }

struct SampleCase {
  const char* name;
  std::vector<PathWaypoint> waypoints;
  bool loop;
  std::vector<Vec3> expected;
};

TEST(PathPoints, PlainAndCurveWaypointsWithAndWithoutLoop) {
  const SampleCase cases[] = {
      {"none", {}, false, {}},
      {"one plain waypoint: two points", {Plain(A)}, false, {A, A}},
      {"A, B, C", {Plain(A), Plain(B), Plain(C)}, false, {A, A, B, C}},
      {"A, B, C looping", {Plain(A), Plain(B), Plain(C)}, true, {A, A, B, C, A}},
      {"a curve then D",
       {Curve(), Plain(D)},
       false,
       {W, Bezier(0.2f, S, K, E), Bezier(0.4f, S, K, E), Bezier(0.6f, S, K, E), Bezier(0.8f, S, K, E), E, E, D}},
      // Closing at the first point sends the ship on along the first curve, not
      // back from the curve's end.
      {"a curve then D looping",
       {Curve(), Plain(D)},
       true,
       {W, Bezier(0.2f, S, K, E), Bezier(0.4f, S, K, E), Bezier(0.6f, S, K, E), Bezier(0.8f, S, K, E), E, E, D, W}},
  };
  for (const SampleCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Vec3> points = SamplePath(c.waypoints, 5, c.loop);
    ASSERT_EQ(points.size(), c.expected.size());
    for (size_t i = 0; i < points.size(); ++i) {
      EXPECT_NEAR(points[i].x, c.expected[i].x, 1e-3f) << i;
      EXPECT_NEAR(points[i].z, c.expected[i].z, 1e-3f) << i;
    }
  }
}

TEST(PathPoints, BezierMeetsItsEndsAndPullsTowardsTheControlPoint) {
  EXPECT_EQ(Bezier(0, S, K, E), S);
  EXPECT_EQ(Bezier(1, S, K, E), E);
  // Halfway: a quarter of each end and half the control point.
  const Vec3 mid = Bezier(0.5f, S, K, E);
  EXPECT_NEAR(mid.x, 75, 1e-4f);
  EXPECT_NEAR(mid.z, 325, 1e-4f);
  // A curve of no samples still ends at its end.
  EXPECT_EQ(SamplePath({Curve()}, 0, false), (std::vector<Vec3>{W, E}));
}

}  // namespace
