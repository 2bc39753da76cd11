#pragma once
// Which patches of sea grid to draw around a camera: a quadtree of world-aligned
// square nodes (so the grid never swims as the camera moves), finer near the
// camera. A node of level L is drawn at its own resolution while it stays out
// of the range of level L-1, and in the outer quarter of its own range its odd
// vertices slide onto the even ones (in the vertex shader) until it matches
// level L+1. With a range of at least 2.83 node sizes per level this leaves no
// crack between neighbours; the default is 3, which keeps the far sea cheap.
#include <cstddef>
#include <span>
#include <vector>

#include "platform/math/Math.h"

namespace bm {

class Frustum;

struct OceanLodSettings {
  float leafSize = 12;       // edge of the finest node, metres
  int nodeCells = 8;         // cells along a node's edge (a multiple of 4)
  int levels = 11;           // the coarsest level is levels - 1: 12 km nodes, seen out to 37 km
  float rangePerSize = 3;    // range of level L = rangePerSize * node size of L (at least 2.83)
  float morphStart = 0.75f;  // morphing runs from this fraction of the range to the range
  // From the first level that lies wholly beyond this many metres, patches are
  // drawn on every second vertex of their grid (a quarter of the triangles),
  // where a cell covers only a few pixels; 0 draws every level whole. The level
  // before it morphs straight to those longer cells, so the seam stays closed.
  float coarseFrom = 0;

  // The finest node's edge and its cells, with as many levels as it takes for
  // the coarsest to reach `metres`, and the far sea's coarser cells from
  // `coarseMetres` (0 for none); false (and unchanged) for a grid the morph
  // cannot join (cells not a multiple of 4, or of 8 with coarser far cells, or no size).
  bool SetGrid(float leafMetres, int cellsPerNode, float metres, float coarseMetres = 0);

  float NodeSize(int level) const;
  float Range(int level) const;
  float CellSize(int level) const { return NodeSize(level) / static_cast<float>(nodeCells); }
  // 2 where the level's patches are drawn on every second vertex, else 1.
  int CellStep(int level) const;
  // The cells of the level's own grid that merge into one drawn cell of the
  // next level's by the time the morph is done: 2, or 4 where the next level is drawn coarser.
  int Collapse(int level) const { return 2 * CellStep(level + 1); }
  // The edge of the cells as drawn at a level, before its morph.
  float DrawnCellSize(int level) const { return CellSize(level) * static_cast<float>(CellStep(level)); }
  // Cells along a patch: each drawn patch is one quadrant of a node.
  int PatchCells() const { return nodeCells / 2; }
  std::size_t TrianglesPerPatch() const { return static_cast<std::size_t>(PatchCells()) * PatchCells() * 2; }
};

// Metres out to which the coarsest level of any grid reaches.
inline constexpr float kSeaReach = 36000;

// One quadrant of a node, drawn at the node's resolution.
struct OceanPatch {
  Vec2 origin;      // world x, z of the corner with the smallest coordinates
  float cellSize;   // metres between the lines of the level's grid
  float range;      // the level's range (morph complete there)
  int level;
  int step = 1;      // grid lines between the vertices drawn (2 in the coarser far sea)
  int collapse = 2;  // grid cells that merge into one by the end of the morph
};

// How far the waves can move the surface from its grid point, for culling.
struct WaveReach {
  float vertical = 0;
  float horizontal = 0;
};

// The first level whose drawn cells are too coarse for every wave up to
// `longestWave` metres (the vertex shader fades a wave out below three cells a
// wave): from there on the sea is a flat plane and a patch needs only the
// vertices of its border (where it meets its neighbours) and its middle. The
// level below meets it flat too, as its outer vertices have reached its
// neighbour's cells. `levels` when every level draws some wave.
int FirstFlatLevel(const OceanLodSettings& settings, float longestWave);

// A hull the sea is kept out of, seen from above: a circle round its deck.
struct HullCircle {
  Vec2 centre;  // world x, z
  float radius;
};

// Orders the patches so that those which come within reach of a hull (whose
// pixels must each be tested against the hulls) come last, each group in the
// order it had; returns how many come first. `horizontalReach` is how far the
// waves move a vertex sideways.
std::size_t PutPatchesNearHullsLast(std::vector<OceanPatch>& patches, int patchCells, float horizontalReach,
                                    std::span<const HullCircle> hulls);

// Where the vertex at integer cell (cx, cz) of a patch lies on the sea plane
// after the level morph: the CPU twin of the ocean vertex shader's first steps.
Vec2 MorphedGridPoint(const OceanPatch& patch, int cx, int cz, Vec3 eye, float morphStart);

// Appends the patches to draw for a camera at `eye` (distances are measured
// from it to the undisplaced sea plane y = 0). Patches wholly outside
// `frustum` (when given), widened by the wave reach, are left out.
void SelectOceanPatches(const OceanLodSettings& settings, Vec3 eye, const Frustum* frustum, WaveReach reach,
                        std::vector<OceanPatch>& out);

}  // namespace bm
