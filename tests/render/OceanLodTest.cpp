// The sea grid's level of detail: patches tile the sea without gaps or
// overlaps, neighbours differ by at most one level, and the morphed vertices
// on every shared edge coincide from both sides, so no cracks open.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

#include "platform/render/CameraView.h"
#include "platform/render/Frustum.h"
#include "platform/render/GraphicsLevels.h"
#include "platform/render/OceanLod.h"

namespace bm {
namespace {

struct Eye {
  const char* what;
  Vec3 position;
};
const Eye kEyes[] = {
    {"bridge at the origin", {0, 18, 0}},
    {"bridge off the grid lines", {1234.56f, 18, -987.25f}},
    {"just above the water", {5.3f, 1.5f, 7.1f}},
    {"high overview", {-300, 450, 2000}},
};

std::vector<OceanPatch> Select(Vec3 eye, const OceanLodSettings& s = {}) {
  std::vector<OceanPatch> patches;
  SelectOceanPatches(s, eye, nullptr, {}, patches);
  return patches;
}

float Extent(const OceanLodSettings& s, const OceanPatch& p) { return p.cellSize * s.PatchCells(); }

// The default grid and the grid of each graphics level, as the table in assets has them.
std::vector<OceanLodSettings> Grids() {
  std::vector<OceanLodSettings> grids(1);
  for (const GraphicsLevel& level : CurrentGraphicsLevels().levels) {
    OceanLodSettings s;
    EXPECT_TRUE(s.SetGrid(level.seaGridSize, level.seaGridCells, kSeaReach, level.seaCoarseFrom)) << level.name;
    EXPECT_GE(s.Range(s.levels - 1), kSeaReach);
    grids.push_back(s);
  }
  return grids;
}

TEST(OceanLod, PatchesTileTheSeaAroundTheEyeOnce) {
  for (const OceanLodSettings& s : Grids())
  for (const Eye& eye : kEyes) {
    const auto patches = Select(eye.position, s);
    // Points on rings out to half the coarsest range are covered exactly once.
    for (float r : {0.0f, 3.0f, 40.0f, 150.0f, 900.0f, 5000.0f, 30000.0f}) {
      for (int k = 0; k < 24; ++k) {
        const float a = static_cast<float>(k) * 0.2618f + 0.05f;
        const Vec2 q(eye.position.x + r * std::cos(a), eye.position.z + r * std::sin(a));
        const auto covering = std::count_if(patches.begin(), patches.end(), [&](const OceanPatch& p) {
          const float e = Extent(s, p);
          return q.x >= p.origin.x && q.x < p.origin.x + e && q.y >= p.origin.y && q.y < p.origin.y + e;
        });
        EXPECT_EQ(covering, 1) << eye.what << ", " << s.nodeCells << " cells on " << s.leafSize
                               << " m: point at distance " << r;
      }
    }
  }
}

// Morphed vertex positions along one side of a patch, in the patch's own order.
std::vector<Vec2> EdgeVertices(const OceanLodSettings& s, const OceanPatch& p, int side, Vec3 eye) {
  const int n = s.PatchCells();
  std::vector<Vec2> out;
  for (int i = 0; i <= n; i += p.step) {
    const int cx = side == 0 ? 0 : side == 1 ? n : i;
    const int cz = side == 2 ? 0 : side == 3 ? n : i;
    out.push_back(MorphedGridPoint(p, cx, cz, eye, s.morphStart));
  }
  return out;
}

// Where two patches touch along a side: which side of each, and the stretch
// they share along that side.
struct Seam {
  int sideA, sideB;
  bool alongZ;  // the shared side runs along z (a vertical side, x constant)
  float lo, hi;
};

std::optional<Seam> FindSeam(const OceanLodSettings& s, const OceanPatch& a, const OceanPatch& b) {
  const float ea = Extent(s, a), eb = Extent(s, b);
  const Vec2 a0 = a.origin, a1 = a.origin + Vec2(ea), b0 = b.origin, b1 = b.origin + Vec2(eb);
  const float zLo = std::max(a0.y, b0.y), zHi = std::min(a1.y, b1.y);
  const float xLo = std::max(a0.x, b0.x), xHi = std::min(a1.x, b1.x);
  if (zHi > zLo && a1.x == b0.x) return Seam{1, 0, true, zLo, zHi};
  if (zHi > zLo && a0.x == b1.x) return Seam{0, 1, true, zLo, zHi};
  if (xHi > xLo && a1.y == b0.y) return Seam{3, 2, false, xLo, xHi};
  if (xHi > xLo && a0.y == b1.y) return Seam{2, 3, false, xLo, xHi};
  return std::nullopt;
}

TEST(OceanLod, NeighboursMeetWithoutCracks) {
  for (const OceanLodSettings& s : Grids())
  for (const Eye& eye : kEyes) {
    const auto patches = Select(eye.position, s);
    int seams = 0, levelSeams = 0, coarserSeams = 0;
    for (const OceanPatch& a : patches) {
      for (const OceanPatch& b : patches) {
        if (&a == &b) continue;
        const auto seam = FindSeam(s, a, b);
        if (!seam) continue;
        ++seams;
        levelSeams += a.level != b.level;
        coarserSeams += a.step != b.step;
        EXPECT_LE(std::abs(a.level - b.level), 1) << eye.what << ": levels " << a.level << " and " << b.level;
        // Every morphed vertex of a inside the shared stretch is a vertex of b too
        // (the pair is visited both ways round, which checks the converse).
        const auto va = EdgeVertices(s, a, seam->sideA, eye.position);
        const auto vb = EdgeVertices(s, b, seam->sideB, eye.position);
        for (Vec2 v : va) {
          const float along = seam->alongZ ? v.y : v.x;
          if (along < seam->lo - 1e-3f || along > seam->hi + 1e-3f) continue;
          const bool shared =
              std::any_of(vb.begin(), vb.end(), [&](Vec2 o) { return glm::length(o - v) < 1e-3f; });
          EXPECT_TRUE(shared) << eye.what << ", " << s.nodeCells << " cells on " << s.leafSize << " m: T-junction at " << v.x << "," << v.y << " between levels "
                              << a.level << " and " << b.level;
        }
      }
    }
    EXPECT_GT(seams, 100) << eye.what;
    EXPECT_GT(levelSeams, 8) << eye.what << ": the seams between levels should be exercised";
    if (s.coarseFrom > eye.position.y) {  // from high up, all the sea in reach is far
      EXPECT_GT(coarserSeams, 2) << eye.what << ": the seams where the far sea turns coarser should be exercised";
    }
  }
}

TEST(OceanLod, FinerNearTheEyeAndOutToTheHorizon) {
  const OceanLodSettings s;
  const Vec3 eye(0, 18, 0);
  const auto patches = Select(eye);
  float reach = 0;
  for (const OceanPatch& p : patches) {
    const Vec2 centre = p.origin + Vec2(Extent(s, p) * 0.5f);
    const float d = glm::length(centre - Vec2(eye.x, eye.z));
    reach = std::max(reach, d);
    // Cells stay small compared with their distance.
    if (d > 4 * s.leafSize) {
      EXPECT_LT(p.cellSize, d / 12) << "coarse cells at " << d << " m";
    }
  }
  const auto finest = std::min_element(patches.begin(), patches.end(),
                                       [](const OceanPatch& a, const OceanPatch& b) { return a.level < b.level; });
  EXPECT_EQ(finest->level, 0);
  EXPECT_GT(reach, 40000) << "the grid must reach past the far plane";
}

TEST(OceanLod, FrustumLeavesOutWhatTheCameraCannotSee) {
  const OceanLodSettings s;
  CameraView camera;
  camera.position = Vec3(0, 18, 0);
  camera.rotation = Euler(6, 30, 0);
  const Frustum frustum(camera.ViewProjection());
  std::vector<OceanPatch> all, seen;
  SelectOceanPatches(s, camera.position, nullptr, {}, all);
  SelectOceanPatches(s, camera.position, &frustum, {2, 3}, seen);
  EXPECT_LT(seen.size(), all.size() / 2);
  // The point straight ahead on the water is drawn.
  const Vec3 ahead = camera.position + camera.Forward() * 300.0f;
  EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [&](const OceanPatch& p) {
    const float e = Extent(s, p);
    return ahead.x >= p.origin.x && ahead.x < p.origin.x + e && ahead.z >= p.origin.y && ahead.z < p.origin.y + e;
  }));
}

// The sea over a hull must come only from patches that test their pixels
// against the hulls; patches clear of every hull go first and skip the test.
TEST(OceanLod, OnlyThePatchesRoundAHullAreTestedAgainstIt) {
  const OceanLodSettings s;
  const Vec3 eye(10, 18, -25);
  const HullCircle hulls[] = {{{12, -5}, 12}, {{260, 140}, 121}};
  const float reach = 6;
  for (const std::span<const HullCircle> shown : {std::span<const HullCircle>(), std::span<const HullCircle>(hulls)}) {
    auto patches = Select(eye);
    const std::size_t total = patches.size();
    const std::size_t clear = PutPatchesNearHullsLast(patches, s.PatchCells(), reach, shown);
    ASSERT_EQ(patches.size(), total);
    if (shown.empty()) {
      EXPECT_EQ(clear, total) << "no hull: every patch skips the test";
      continue;
    }
    EXPECT_GT(clear, total * 9 / 10) << "most of the sea is clear of the hulls";
    EXPECT_LT(clear, total);
    // Every point a wave can carry over a hull's circle lies in a tested patch.
    for (const HullCircle& h : shown) {
      for (float r : {0.0f, 0.5f * h.radius, h.radius + reach - 0.01f}) {
        for (int k = 0; k < 16; ++k) {
          const float a = static_cast<float>(k) * 0.3927f;
          const Vec2 q = h.centre + r * Vec2(std::cos(a), std::sin(a));
          for (std::size_t i = 0; i < clear; ++i) {
            const OceanPatch& p = patches[i];
            const float e = Extent(s, p);
            EXPECT_FALSE(q.x >= p.origin.x && q.x < p.origin.x + e && q.y >= p.origin.y && q.y < p.origin.y + e)
                << "untested patch at " << p.origin.x << "," << p.origin.y << " covers a hull's point";
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace bm
