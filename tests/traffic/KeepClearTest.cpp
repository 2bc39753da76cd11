// The waters traffic keeps clear of: distances to their edge and the way out.
#include <gtest/gtest.h>

#include "traffic/KeepClear.h"

using namespace bm;

namespace {

// A lane 100 m either side of the leg from (0, 0) to (1000, 0), and a disc of 50 m
// round (2000, 0).
KeepClear Waters() {
  KeepClear w;
  w.AddLane({0, 0}, {1000, 0}, 100);
  w.AddDisc({2000, 0}, 50);
  return w;
}

TEST(KeepClear, ClearanceIsTheDistanceToTheNearestEdgeNegativeInside) {
  const struct {
    Vec2 p;
    float clearance;
  } cases[] = {
      {{500, 300}, 200},    // abeam of the leg
      {{500, -100}, 0},     // on the lane's edge
      {{500, 40}, -60},     // inside
      {{-300, 400}, 400},   // off the leg's start: round its end
      {{2000, 150}, 100},   // off the disc
      {{1500, 0}, 400},     // between them: the lane's end is nearer
      {{1900, 0}, 50},      // nearer the disc
  };
  const KeepClear w = Waters();
  for (const auto& c : cases) EXPECT_NEAR(w.Clearance(c.p), c.clearance, 1e-2) << c.p.x << "," << c.p.y;
  EXPECT_GT(KeepClear().Clearance({0, 0}), 1e30f);  // no waters: clear everywhere
}

TEST(KeepClear, TheWayOutLeadsFromTheNearestMiddleLine) {
  const KeepClear w = Waters();
  const struct {
    Vec2 p, away;
  } cases[] = {
      {{500, 300}, {0, 1}},       // north of the leg: out to the north
      {{500, -20}, {0, -1}},      // inside, south of the line: out to the south
      {{-100, 0}, {-1, 0}},       // beyond the leg's start
      {{2000, -70}, {0, -1}},     // off the disc
      {{1900, 10}, {-1, 0.1f}},   // in the disc, west of its centre
  };
  for (const auto& c : cases) {
    const Vec2 away = w.Away(c.p), expected = glm::normalize(c.away);
    EXPECT_NEAR(away.x, expected.x, 1e-3) << c.p.x << "," << c.p.y;
    EXPECT_NEAR(away.y, expected.y, 1e-3) << c.p.x << "," << c.p.y;
  }
  EXPECT_EQ(w.Away({500, 0}), Vec2(0));  // on the line itself
  EXPECT_EQ(KeepClear().Away({1, 1}), Vec2(0));
}

}  // namespace
