#pragma once
// Large meshes cut into pieces of ground: a hill with its town, the bollards
// along a quay or a whole island's coast reach far beyond what the camera sees,
// and a piece out of view costs neither its vertices nor its shadow. Each piece
// is culled on its own; together they hold every triangle of the mesh once.
#include <vector>

#include "platform/render/MeshData.h"

namespace bm {

struct MeshPieceRule {
  std::size_t fewestTriangles = 1500;  // smaller meshes stay whole
  float smallestPiece = 150;           // metres a side
  int mostPiecesAcross = 4;            // a side, so a mesh is at most 16 draws
};

// The pieces of `mesh` on a grid across its ground plane (x and z), each with
// only the vertices its triangles use; empty when the mesh is better drawn
// whole (small, or narrow enough to lie in one piece).
std::vector<MeshData> CutIntoPieces(const MeshData& mesh, const MeshPieceRule& rule = {});

}  // namespace bm
