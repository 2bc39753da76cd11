// A detailed mesh merged for the distance: a fraction of its triangles, the
// same outline, colours and facings; meshes it would not pay for are left as
// they are.
#include <gtest/gtest.h>

#include <algorithm>

#include "DetailedShip.h"
#include "platform/render/FarMesh.h"

namespace bm {
namespace {

// The area of the triangles facing up (their front towards +y), seen from above.
float UpFacingArea(const MeshData& m) {
  float area = 0;
  for (std::size_t t = 0; t < m.indices.size(); t += 3) {
    const Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
    area += std::max(glm::cross(b - a, c - a).y, 0.0f) * 0.5f;
  }
  return area;
}

void BoundsOf(const MeshData& m, Vec3& lo, Vec3& hi) {
  lo = hi = m.positions.front();
  for (const Vec3& p : m.positions) lo = glm::min(lo, p), hi = glm::max(hi, p);
}

TEST(FarMesh, AShipKeepsItsOutlineColoursAndFacingsInAFractionOfItsTriangles) {
  const MeshData ship = test::DetailedShip(24);
  ASSERT_GT(ship.TriangleCount(), 3000u);
  const MeshData far = FarMeshOf(ship);
  ASSERT_FALSE(far.indices.empty());
  EXPECT_EQ(far.Problem(), "");
  EXPECT_LT(far.TriangleCount() * 4, ship.TriangleCount()) << far.TriangleCount() << " of " << ship.TriangleCount();

  // The outline within a cell (a 48th of the diagonal) of the ship's own.
  Vec3 lo, hi, farLo, farHi;
  BoundsOf(ship, lo, hi);
  BoundsOf(far, farLo, farHi);
  const float cell = glm::length(hi - lo) / 48.0f;
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(farLo[k], lo[k], cell) << "axis " << k;
    EXPECT_NEAR(farHi[k], hi[k], cell) << "axis " << k;
  }
  // Seen from above it still covers its deck, and no more than the ship's own.
  EXPECT_GT(UpFacingArea(far), UpFacingArea(ship) * 0.85f);
  EXPECT_LT(UpFacingArea(far), UpFacingArea(ship) * 1.05f);
  // Every colour of the ship is still there, and no new one; normals stay unit and on their side.
  for (const Vec4 colour : {test::kHullRed, test::kBridgeWhite, test::kContainerColours[0], test::kContainerColours[1],
                            test::kContainerColours[2]})
    EXPECT_NE(std::find(far.colors.begin(), far.colors.end(), colour), far.colors.end());
  for (const Vec4& colour : far.colors)
    EXPECT_NE(std::find(ship.colors.begin(), ship.colors.end(), colour), ship.colors.end());
  for (const Vec3& n : far.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
}

TEST(FarMesh, MeshesItWouldNotPayForAreLeftAsTheyAre) {
  MeshData broken = test::DetailedShip(24);
  broken.indices.back() = static_cast<std::uint32_t>(broken.positions.size());
  // Large triangles across the box, each corner in a cell of its own: nothing merges.
  MeshData coarse;
  for (int i = 0; i < 1200; ++i) {
    const float x = static_cast<float>(i % 40) * 10, z = static_cast<float>(i / 40) * 10;
    const auto base = static_cast<std::uint32_t>(coarse.positions.size());
    coarse.positions.insert(coarse.positions.end(), {{x, 0, z}, {x, 0, z + 30}, {x + 30, 0, z}});
    coarse.indices.insert(coarse.indices.end(), {base, base + 1, base + 2});
  }
  coarse.RecalculateNormals();
  struct Case {
    const char* what;
    MeshData mesh;
  };
  const Case cases[] = {
      {"under the fewest triangles", test::DetailedShip(1)},
      {"an index past its vertices", broken},
      {"most triangles would stay", coarse},
      {"empty", MeshData{}},
  };
  for (const Case& c : cases) EXPECT_TRUE(FarMeshOf(c.mesh).indices.empty()) << c.what;
}

}  // namespace
}  // namespace bm
