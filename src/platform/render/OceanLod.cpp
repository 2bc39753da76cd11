// Distance-based quadtree selection of sea patches.
#include "platform/render/OceanLod.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Frustum.h"

namespace bm {

bool OceanLodSettings::SetGrid(float leafMetres, int cellsPerNode, float metres, float coarseMetres) {
  // Nothing is assigned until all checks pass, so a refused grid leaves the settings as they were.
  if (!(leafMetres > 0) || cellsPerNode < 4 || cellsPerNode % 4 != 0 || !(coarseMetres >= 0)) return false;
  // A patch's odd vertices of its coarser far grid must lie on the same world
  // lines as its neighbours': the patch spans a multiple of four cells.
  if (coarseMetres > 0 && cellsPerNode % 8 != 0) return false;
  leafSize = leafMetres;
  nodeCells = cellsPerNode;
  coarseFrom = coarseMetres;
  // Range reads leafSize, which must be set by now. With 12 m leaves and 3 ranges per size, level
  // 10 reaches 36864 m, so 36000 m takes 11 levels.
  levels = 1;
  while (levels < 20 && Range(levels - 1) < metres) ++levels;
  return true;
}

float OceanLodSettings::NodeSize(int level) const { return std::ldexp(leafSize, level); }
float OceanLodSettings::Range(int level) const { return rangePerSize * NodeSize(level); }

// With the default sizes and coarseFrom 1000, level 5 is the first to reach that far (1152 m), so
// level 6 is the first with step 2, and level 5 collapses 4 cells into one.
int OceanLodSettings::CellStep(int level) const {
  // A level's patches all lie beyond the range of the level before it.
  return coarseFrom > 0 && nodeCells % 8 == 0 && level > 0 && Range(level - 1) >= coarseFrom ? 2 : 1;
}

namespace {

struct Selection {
  const OceanLodSettings& settings;
  Vec3 eye;
  const Frustum* frustum;
  WaveReach reach;
  std::vector<OceanPatch>& out;

  // Does the square [origin, origin + size] on the plane y = 0 come within `radius` of the eye?
  bool WithinRange(Vec2 origin, float size, float radius) const {
    // Distance along x to the nearest point of the square, 0 when the eye is within its span. A
    // square from 0 to 12 and an eye at 20 give 8.
    const float dx = std::max({origin.x - eye.x, 0.0f, eye.x - (origin.x + size)});
    const float dz = std::max({origin.y - eye.z, 0.0f, eye.z - (origin.y + size)});
    return dx * dx + eye.y * eye.y + dz * dz < radius * radius;
  }

  bool Visible(Vec2 origin, float size) const {
    if (!frustum) return true;
    // Waves can carry the surface outside its flat square, so the box is widened before culling.
    const float h = reach.horizontal;
    return frustum->Intersects(Vec3(origin.x - h, -reach.vertical, origin.y - h),
                               Vec3(origin.x + size + h, reach.vertical, origin.y + size + h));
  }

  void Emit(Vec2 origin, float size, int level) {
    if (!Visible(origin, size)) return;
    out.push_back({origin, settings.CellSize(level), settings.Range(level), level, settings.CellStep(level),
                   settings.Collapse(level)});
  }

  // Recurses into the quadrants that the finer level's range touches and emits the others at this
  // level. Level 0 never subdivides, which ends the recursion.
  void Node(Vec2 origin, int level) {
    const float size = settings.NodeSize(level);
    if (!Visible(origin, size)) return;
    const float half = size * 0.5f;
    const bool subdivide = level > 0 && WithinRange(origin, size, settings.Range(level - 1));
    for (int q = 0; q < 4; ++q) {
      // Bit 0 of q picks the half along x, bit 1 the half along z.
      const Vec2 child = origin + Vec2((q & 1) ? half : 0.0f, (q & 2) ? half : 0.0f);
      if (subdivide && WithinRange(child, half, settings.Range(level - 1)))
        Node(child, level - 1);
      else
        Emit(child, half, level);
    }
  }
};

}  // namespace

Vec2 MorphedGridPoint(const OceanPatch& p, int cx, int cz, Vec3 eye, float morphStart) {
  Vec2 grid = p.origin + Vec2(static_cast<float>(cx), static_cast<float>(cz)) * p.cellSize;
  // Measured from the point before it morphs, so the result does not depend on itself.
  const float dist = glm::length(Vec3(grid.x, 0, grid.y) - eye);
  const float from = p.range * morphStart;
  // For a range of 36 and a start of 0.75 the morph runs from 27 to 36, and is 0.5 at 31.5. A
  // start of 1 would divide by zero.
  const float morph = Clamp01((dist - from) / (p.range - from));
  // Slides the vertex back to the last multiple of collapse: at full morph cx 3 lands on 2 when
  // collapse is 2, and on 0 when it is 4.
  grid -= Vec2(static_cast<float>(cx % p.collapse), static_cast<float>(cz % p.collapse)) * p.cellSize * morph;
  return grid;
}

int FirstFlatLevel(const OceanLodSettings& settings, float longestWave) {
  // A hair over three cells a wave, so rounding in the shader cannot leave a sliver of a wave.
  constexpr float kCellsAWaveAtMost = 2.99f;
  // With default settings and a 100 m wave, level 4 has 24 m cells (limit about 72 m) and level 5
  // has 48 m (about 144 m), so the answer is 5.
  for (int level = 0; level < settings.levels; ++level)
    if (!(longestWave > kCellsAWaveAtMost * settings.DrawnCellSize(level))) return level;
  return settings.levels;
}

std::size_t PutPatchesNearHullsLast(std::vector<OceanPatch>& patches, int patchCells, float horizontalReach,
                                    std::span<const HullCircle> hulls) {
  const auto clear = [&](const OceanPatch& p) {
    const float extent = p.cellSize * static_cast<float>(patchCells);
    for (const HullCircle& h : hulls) {
      // Nearest point of the patch to the circle's centre, as in WithinRange.
      const float dx = std::max({p.origin.x - h.centre.x, 0.0f, h.centre.x - (p.origin.x + extent)});
      const float dz = std::max({p.origin.y - h.centre.y, 0.0f, h.centre.y - (p.origin.y + extent)});
      const float near = h.radius + horizontalReach;
      if (dx * dx + dz * dz < near * near) return false;
    }
    return true;
  };
  // Stable, so each group keeps its incoming order.
  const auto firstNear = std::stable_partition(patches.begin(), patches.end(), clear);
  return static_cast<std::size_t>(firstNear - patches.begin());
}

void SelectOceanPatches(const OceanLodSettings& settings, Vec3 eye, const Frustum* frustum, WaveReach reach,
                        std::vector<OceanPatch>& out) {
  Selection selection{settings, eye, frustum, reach, out};
  const int top = settings.levels - 1;
  const float size = settings.NodeSize(top);
  const float range = settings.Range(top);
  // Floor, not truncation, keeps nodes on the same world grid at negative coordinates.
  const int x0 = static_cast<int>(std::floor((eye.x - range) / size));
  const int x1 = static_cast<int>(std::floor((eye.x + range) / size));
  const int z0 = static_cast<int>(std::floor((eye.z - range) / size));
  const int z1 = static_cast<int>(std::floor((eye.z + range) / size));
  for (int z = z0; z <= z1; ++z) {
    for (int x = x0; x <= x1; ++x) {
      const Vec2 origin(static_cast<float>(x) * size, static_cast<float>(z) * size);
      // Drops the corners of the block that lie outside the circle. The eye's height counts too:
      // at or above the top range, nothing is selected.
      if (selection.WithinRange(origin, size, range)) selection.Node(origin, top);
    }
  }
}

}  // namespace bm
