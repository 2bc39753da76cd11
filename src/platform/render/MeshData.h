#pragma once
// Vertex and index data of a mesh on the CPU side: what a generator builds and
// what a mesh uploads. Triangles wind so that (b - a) x (c - a) points out of
// the front face (see ClipSpace.h).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace bm {

struct MeshData {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;    // empty, or one per position
  std::vector<Vec4> colors;     // empty, or one per position
  std::vector<Vec2> uvs;        // empty, or one per position
  std::vector<std::uint32_t> indices;  // three per triangle

  std::size_t TriangleCount() const { return indices.size() / 3; }

  // Area-weighted vertex normals from the triangles.
  void RecalculateNormals();

  // Empty when the data can be drawn; otherwise what is wrong with it.
  std::string Problem() const;
};

}  // namespace bm
