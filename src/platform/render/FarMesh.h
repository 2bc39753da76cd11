#pragma once
// A detailed mesh as it is seen from far off, where its whole box covers a few
// dozen pixels: its vertices merged cell by cell on a grid across its box, so
// that a ship of thousands of triangles on the horizon costs the rasteriser a
// few hundred. Vertices merge only with those of the same colour and facing
// the same way, so the hull, the superstructure and each side of a box keep
// their own colour and light; what shrinks below a cell drops out.
#include <cstddef>

#include "platform/render/MeshData.h"

namespace bm {

struct FarMeshRule {
  std::size_t fewestTriangles = 1000;  // smaller meshes are drawn as they are
  int cellsAcross = 48;                // grid cells along the box's diagonal
};

// The merged mesh, or an empty one when it would not be worth drawing instead
// (a small or faulty mesh, or one that keeps most of its triangles).
MeshData FarMeshOf(const MeshData& mesh, const FarMeshRule& rule = {});

}  // namespace bm
