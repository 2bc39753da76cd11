// Large meshes cut into pieces of ground: every triangle lands in exactly one
// piece with its own corners, colours and normals, the pieces lie side by side
// on a grid no finer than the rule's, and small or narrow meshes stay whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>

#include "platform/render/MeshPieces.h"

namespace bm {
namespace {

// A row of ground quads from x = 0 to `length` and z = 0 to `depth`, each
// with its own four corners and a colour that says which it is.
MeshData Ground(float length, float depth, int quads) {
  MeshData m;
  const float step = length / static_cast<float>(quads);
  for (int i = 0; i < quads; ++i) {
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    const float x = step * static_cast<float>(i);
    const float z = depth * static_cast<float>(i % 7) / 7.0f;
    for (Vec3 p : {Vec3(x, 0, z), Vec3(x + step, 0, z), Vec3(x + step, 0, z + 1), Vec3(x, 0, z + 1)}) {
      m.positions.push_back(p);
      m.colors.emplace_back(static_cast<float>(i), 0, 0, 1);
    }
    m.indices.insert(m.indices.end(), {base, base + 3, base + 2, base, base + 2, base + 1});
  }
  m.RecalculateNormals();
  return m;
}

// Each triangle by its corners and colours, counted.
std::map<std::array<float, 12>, int> Triangles(const MeshData& m) {
  std::map<std::array<float, 12>, int> out;
  for (std::size_t t = 0; t < m.indices.size(); t += 3) {
    std::array<float, 12> key{};
    for (int k = 0; k < 3; ++k) {
      const std::uint32_t i = m.indices[t + static_cast<std::size_t>(k)];
      key[static_cast<std::size_t>(k * 4)] = m.positions[i].x;
      key[static_cast<std::size_t>(k * 4 + 1)] = m.positions[i].y;
      key[static_cast<std::size_t>(k * 4 + 2)] = m.positions[i].z;
      key[static_cast<std::size_t>(k * 4 + 3)] = m.colors[i].x;
    }
    ++out[key];
  }
  return out;
}

TEST(MeshPieces, EveryTriangleLandsInOnePieceWithItsOwnVertices) {
  const MeshData quay = Ground(1000, 400, 2000);  // 4000 triangles over 1000 m by 400 m
  const std::vector<MeshData> pieces = CutIntoPieces(quay);
  // 150 m at the least and four at the most across: 4 along x, 2 along z.
  ASSERT_EQ(pieces.size(), 8u);
  std::map<std::array<float, 12>, int> joined;
  for (const MeshData& p : pieces) {
    EXPECT_EQ(p.Problem(), "");
    EXPECT_EQ(p.normals.size(), p.positions.size());
    EXPECT_LT(p.positions.size(), quay.positions.size() / 4) << "a piece carries only the vertices it uses";
    Vec3 lo(1e9f), hi(-1e9f);
    for (const Vec3& v : p.positions) lo = glm::min(lo, v), hi = glm::max(hi, v);
    EXPECT_LE(hi.x - lo.x, 250.0f + 1) << "a piece keeps to its cell (and the quads that straddle it)";
    for (const auto& [triangle, count] : Triangles(p)) joined[triangle] += count;
  }
  EXPECT_EQ(joined, Triangles(quay));
}

TEST(MeshPieces, SmallAndNarrowMeshesStayWhole) {
  struct Case {
    const char* what;
    MeshData mesh;
    std::size_t pieces;
  };
  const Case cases[] = {
      {"few triangles over a wide area", Ground(3000, 3000, 200), 0},
      {"many triangles within one piece", Ground(140, 140, 2000), 0},
      {"long and narrow: pieces along its length only", Ground(700, 20, 2000), 4},
  };
  for (const Case& c : cases) EXPECT_EQ(CutIntoPieces(c.mesh).size(), c.pieces) << c.what;
}

}  // namespace
}  // namespace bm
