/*
 * Splits a large mesh into a grid of smaller meshes over x and z. The bounding box sets the number
 * of cells, then each triangle goes whole to one cell, so none is cut or duplicated. Vertices are
 * copied into a piece when first used and renumbered through a table kept per cell. An empty
 * result tells the caller to keep the mesh whole.
 */
#include "platform/render/MeshPieces.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bm {
namespace {

// Cells along one axis of the box: as many as the rule allows, none smaller than its piece.
int CellsAcross(float extent, const MeshPieceRule& rule) {
  // With the default rule, 500 m gives 3 cells of about 167 m, 1000 m is capped at 4, and 100 m
  // rounds down to 0 and is raised to 1.
  const int n = static_cast<int>(std::floor(extent / rule.smallestPiece));
  return std::clamp(n, 1, std::max(rule.mostPiecesAcross, 1));
}

// Copies one vertex's attributes from `from` to the end of `to`.
void CopyVertex(const MeshData& from, std::uint32_t i, MeshData& to) {
  to.positions.push_back(from.positions[i]);
  if (!from.normals.empty()) to.normals.push_back(from.normals[i]);
  if (!from.colors.empty()) to.colors.push_back(from.colors[i]);
  if (!from.uvs.empty()) to.uvs.push_back(from.uvs[i]);
}

}  // namespace

std::vector<MeshData> CutIntoPieces(const MeshData& mesh, const MeshPieceRule& rule) {
  // The checks on indices and array sizes here let the loops below index without tests. The
  // negated comparison also turns away a NaN size.
  if (mesh.TriangleCount() < rule.fewestTriangles || !mesh.Problem().empty() || !(rule.smallestPiece > 0)) return {};
  Vec3 lo = mesh.positions.front(), hi = lo;
  for (const Vec3& p : mesh.positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const int nx = CellsAcross(hi.x - lo.x, rule), nz = CellsAcross(hi.z - lo.z, rule);
  if (nx * nz < 2) return {};
  const Vec2 cell((hi.x - lo.x) / static_cast<float>(nx), (hi.z - lo.z) / static_cast<float>(nz));

  // Each triangle goes to the cell of its centre.
  std::vector<MeshData> pieces(static_cast<std::size_t>(nx * nz));
  // Old vertex index to new one, per cell. A table is filled only when its cell gets a first
  // triangle.
  std::vector<std::vector<std::uint32_t>> remap(pieces.size());
  constexpr std::uint32_t kUnused = std::numeric_limits<std::uint32_t>::max();
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const std::uint32_t* tri = &mesh.indices[t];
    const Vec3 centre = (mesh.positions[tri[0]] + mesh.positions[tri[1]] + mesh.positions[tri[2]]) / 3.0f;
    // A centre on the far edge of the box would give nx, one past the last cell.
    const int cx = std::clamp(static_cast<int>((centre.x - lo.x) / cell.x), 0, nx - 1);
    const int cz = std::clamp(static_cast<int>((centre.z - lo.z) / cell.y), 0, nz - 1);
    const std::size_t c = static_cast<std::size_t>(cz * nx + cx);
    MeshData& piece = pieces[c];
    std::vector<std::uint32_t>& map = remap[c];
    if (map.empty()) map.assign(mesh.positions.size(), kUnused);
    for (int k = 0; k < 3; ++k) {
      std::uint32_t& to = map[tri[k]];
      // Triangles of one piece share the copy; a vertex used in two cells is copied into both.
      if (to == kUnused) {
        to = static_cast<std::uint32_t>(piece.positions.size());
        CopyVertex(mesh, tri[k], piece);
      }
      piece.indices.push_back(to);
    }
  }
  std::erase_if(pieces, [](const MeshData& p) { return p.indices.empty(); });
  if (pieces.size() < 2) return {};
  return pieces;
}

}  // namespace bm
