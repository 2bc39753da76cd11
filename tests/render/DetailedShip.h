#pragma once
// A ship-like mesh for the far-mesh tests: a long hull, a bridge and rows of
// coloured containers on deck, each box with its own vertices per face (as the
// game's generated meshes have them). `splits` cuts every face of the hull
// and the bridge into splits x splits quads: the same shape in as many
// triangles as one likes.
#include <array>

#include "platform/render/MeshData.h"

namespace bm::test {

// A box from lo to hi in one colour, its faces facing out.
inline void AddBox(MeshData& m, Vec3 lo, Vec3 hi, Vec4 colour, int splits = 1) {
  const Vec3 size = hi - lo;
  // Each face: a corner and two edges whose cross product points out of the box.
  struct Face {
    Vec3 origin, u, v;
  };
  const std::array<Face, 6> faces = {{
      {lo, Vec3(0, size.y, 0), Vec3(size.x, 0, 0)},                          // -z
      {Vec3(lo.x, lo.y, hi.z), Vec3(size.x, 0, 0), Vec3(0, size.y, 0)},      // +z
      {lo, Vec3(0, 0, size.z), Vec3(0, size.y, 0)},                          // -x
      {Vec3(hi.x, lo.y, lo.z), Vec3(0, size.y, 0), Vec3(0, 0, size.z)},      // +x
      {lo, Vec3(size.x, 0, 0), Vec3(0, 0, size.z)},                          // -y
      {Vec3(lo.x, hi.y, lo.z), Vec3(0, 0, size.z), Vec3(size.x, 0, 0)},      // +y
  }};
  for (const Face& f : faces) {
    const Vec3 normal = glm::normalize(glm::cross(f.u, f.v));
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    const auto n = static_cast<std::uint32_t>(splits);
    for (std::uint32_t j = 0; j <= n; ++j) {
      for (std::uint32_t i = 0; i <= n; ++i) {
        m.positions.push_back(f.origin + f.u * (static_cast<float>(i) / static_cast<float>(n)) +
                              f.v * (static_cast<float>(j) / static_cast<float>(n)));
        m.normals.push_back(normal);
        m.colors.push_back(colour);
      }
    }
    const auto at = [&](std::uint32_t i, std::uint32_t j) { return base + j * (n + 1) + i; };
    for (std::uint32_t j = 0; j < n; ++j) {
      for (std::uint32_t i = 0; i < n; ++i) {
        m.indices.insert(m.indices.end(), {at(i, j), at(i + 1, j), at(i + 1, j + 1)});
        m.indices.insert(m.indices.end(), {at(i, j), at(i + 1, j + 1), at(i, j + 1)});
      }
    }
  }
}

inline const Vec4 kHullRed{0.6f, 0.1f, 0.1f, 1}, kBridgeWhite{0.9f, 0.9f, 0.9f, 1};
inline const std::array<Vec4, 3> kContainerColours = {{{0.1f, 0.3f, 0.8f, 1}, {0.2f, 0.7f, 0.2f, 1}, {0.9f, 0.6f, 0.1f, 1}}};

// About 100 m long along x, 12 m wide, its deck at y = 0.
inline MeshData DetailedShip(int splits) {
  MeshData m;
  AddBox(m, Vec3(-50, -6, -6), Vec3(50, 0, 6), kHullRed, splits);
  AddBox(m, Vec3(30, 0, -5), Vec3(42, 12, 5), kBridgeWhite, splits);
  int k = 0;
  for (float x = -44; x < 26; x += 7)
    for (float z : {-5.0f, 0.5f})
      AddBox(m, Vec3(x, 0, z), Vec3(x + 6, 2.6f, z + 4.5f), kContainerColours[static_cast<std::size_t>(k++) % 3]);
  return m;
}

}  // namespace bm::test
