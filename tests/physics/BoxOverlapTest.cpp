// The separating-axis test behind the trigger overlaps.
#include <gtest/gtest.h>

#include "platform/math/Math.h"
#include "platform/physics/BoxOverlap.h"
#include "platform/physics/BulletMath.h"

using namespace bm;

namespace {

struct OverlapCase {
  const char* name;
  Vec3 position;  // of the second box; the first is a 2 m cube at the origin
  Vec3 euler;     // of the second box
  Vec3 size;      // of the second box
  bool overlap;
};

TEST(BoxOverlapTest, SeparatingAxesOfFacesAndEdges) {
  const OverlapCase cases[] = {
      {"apart along x", {2.6f, 0, 0}, {0, 0, 0}, {1, 1, 1}, false},
      {"just inside along x", {1.4f, 0, 0}, {0, 0, 0}, {1, 1, 1}, true},
      {"touching faces", {1.5f, 0, 0}, {0, 0, 0}, {1, 1, 1}, true},
      {"inside the other", {0.2f, 0, 0}, {0, 0, 0}, {0.5f, 0.5f, 0.5f}, true},
      {"containing the other", {0, 0, 0}, {10, 20, 30}, {9, 9, 9}, true},
      // A cube turned 45 degrees about y reaches sqrt(2) / 2 = 0.707 towards x.
      {"turned, corner short of the face", {1.75f, 0, 0}, {0, 45, 0}, {1, 1, 1}, false},
      {"turned, corner through the face", {1.65f, 0, 0}, {0, 45, 0}, {1, 1, 1}, true},
      // A bar turned 45 degrees about its length beside the cube's edge: its corners
      // reach past the cube's faces, and only the bar's own face axis along the
      // diagonal separates them (its face lies 0.5 from its middle along it).
      {"bar beside the edge", {1.4f, 1.4f, 0}, {0, 0, 45}, {1, 1, 4}, false},
      {"bar over the edge", {1.2f, 1.2f, 0}, {0, 0, 45}, {1, 1, 4}, true},
      // A bar tilted over the cube's edge along x: here only an axis across both
      // edges separates them.
      {"skew bar apart", {0, 1.3f, 1.3f}, {45, 0, 45}, {0.5f, 0.5f, 4}, false},
      {"skew bar touching", {0, 1.2f, 1.2f}, {45, 0, 45}, {0.5f, 0.5f, 4}, true},
  };
  const btTransform a = ToBt(Identity(), Vec3(0));
  const btVector3 halfA(1, 1, 1);
  for (const OverlapCase& c : cases) {
    const btTransform b = ToBt(Euler(c.euler), c.position);
    const btVector3 halfB = ToBt(c.size * 0.5f);
    EXPECT_EQ(BoxesOverlap(a, halfA, b, halfB), c.overlap) << c.name;
    EXPECT_EQ(BoxesOverlap(b, halfB, a, halfA), c.overlap) << c.name << ", swapped";
  }
}

}  // namespace
