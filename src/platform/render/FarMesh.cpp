#include "platform/render/FarMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <set>
#include <unordered_map>

namespace bm {
namespace {

// Which of the six axis directions a normal leans to most.
int Facing(Vec3 n) {
  const Vec3 a = glm::abs(n);
  const int axis = a.x >= a.y && a.x >= a.z ? 0 : a.y >= a.z ? 1 : 2;
  return axis * 2 + (n[axis] < 0 ? 1 : 0);
}

// A colour in 16 steps a channel.
std::uint32_t ColourKey(Vec4 c) {
  std::uint32_t key = 0;
  for (int i = 0; i < 4; ++i)
    key = key * 16 + static_cast<std::uint32_t>(std::clamp(std::lround(c[i] * 15.0f), 0L, 15L));
  return key;
}

struct Cluster {
  Vec3 position{0};         // its cell's corner
  Vec3 normal{0};           // the sum of its vertices'
  std::uint32_t first = 0;  // the vertex whose colour and uv it keeps
};

}  // namespace

MeshData FarMeshOf(const MeshData& mesh, const FarMeshRule& rule) {
  if (mesh.TriangleCount() < rule.fewestTriangles || !mesh.Problem().empty() || rule.cellsAcross < 1) return {};
  Vec3 lo = mesh.positions.front(), hi = lo;
  for (const Vec3& p : mesh.positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const float cell = glm::length(hi - lo) / static_cast<float>(rule.cellsAcross);
  if (!(cell > 0) || !std::isfinite(cell)) return {};

  // Every vertex in a grid cell moves to the one of them farthest from the
  // box's middle: the faces that meet in a cell meet there still (no crack
  // opens along an edge) and the outline keeps its corners.
  const Vec3 middle = (lo + hi) * 0.5f;
  const auto cellKey = [&](Vec3 p) {
    const Vec3 at = glm::floor((p - lo) / cell);
    std::uint64_t key = 0;
    for (int k = 0; k < 3; ++k) key = key * 64 + static_cast<std::uint64_t>(std::clamp(at[k], 0.0f, 63.0f));
    return key;
  };
  std::unordered_map<std::uint64_t, Vec3> cornerOf;
  for (const Vec3& p : mesh.positions) {
    const auto [it, added] = cornerOf.try_emplace(cellKey(p), p);
    if (!added && glm::length(p - middle) > glm::length(it->second - middle)) it->second = p;
  }
  // Each vertex's cluster: its grid cell, its facing and its colour.
  std::unordered_map<std::uint64_t, std::uint32_t> byKey;
  std::vector<Cluster> clusters;
  std::vector<std::uint32_t> clusterOf(mesh.positions.size());
  for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
    const std::uint64_t cellAt = cellKey(mesh.positions[i]);
    std::uint64_t key = cellAt * 8 + static_cast<std::uint64_t>(mesh.normals.empty() ? 0 : Facing(mesh.normals[i]));
    key = (key << 16) | (mesh.colors.empty() ? 0 : ColourKey(mesh.colors[i]));
    const auto [it, added] = byKey.try_emplace(key, static_cast<std::uint32_t>(clusters.size()));
    if (added) clusters.push_back({cornerOf[cellAt], Vec3(0), static_cast<std::uint32_t>(i)});
    Cluster& c = clusters[it->second];
    if (!mesh.normals.empty()) c.normal += mesh.normals[i];
    clusterOf[i] = it->second;
  }

  MeshData far;
  for (const Cluster& c : clusters) {
    far.positions.push_back(c.position);
    if (!mesh.normals.empty()) {
      const float length = glm::length(c.normal);
      far.normals.push_back(length > 1e-6f ? c.normal / length : mesh.normals[c.first]);
    }
    if (!mesh.colors.empty()) far.colors.push_back(mesh.colors[c.first]);
    if (!mesh.uvs.empty()) far.uvs.push_back(mesh.uvs[c.first]);
  }
  // A triangle whose corners merged (or met in one cell) is gone; one that two others became the same as is kept once.
  std::set<std::array<std::uint32_t, 3>> kept;
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    std::array<std::uint32_t, 3> tri{clusterOf[mesh.indices[t]], clusterOf[mesh.indices[t + 1]],
                                     clusterOf[mesh.indices[t + 2]]};
    const Vec3 a = far.positions[tri[0]], b = far.positions[tri[1]], c = far.positions[tri[2]];
    if (a == b || b == c || a == c) continue;
    // The same turn from its smallest corner, so the winding (which face is the front) is kept.
    std::rotate(tri.begin(), std::min_element(tri.begin(), tri.end()), tri.end());
    if (kept.insert(tri).second) far.indices.insert(far.indices.end(), tri.begin(), tri.end());
  }
  // Worth drawing instead only when it saves most of the triangles.
  if (far.indices.empty() || far.TriangleCount() * 2 > mesh.TriangleCount()) return {};
  return far;
}

}  // namespace bm
