// Mesh data checks and normal generation.
#include "platform/render/MeshData.h"

#include "platform/core/Log.h"

namespace bm {

// The sums start from zero, so old normals have no influence. A right triangle with legs of 2 adds
// a vector of length 4, one with legs of 1 a vector of length 1.
void MeshData::RecalculateNormals() {
  normals.assign(positions.size(), Vec3(0));
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // This can run on data that Problem has not checked, so a triangle with a bad index is skipped
    // rather than read out of bounds.
    if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
    // Unnormalised: longer for bigger triangles, so they weigh more.
    const Vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vec3& n : normals) n = Normalized(n);
}

std::string MeshData::Problem() const {
  const std::size_t n = positions.size();
  // The optional arrays may be empty, but a partly filled one is refused.
  if (indices.size() % 3 != 0) return Str(indices.size(), " indices is not a whole number of triangles");
  for (std::uint32_t i : indices)
    if (i >= n) return Str("index ", i, " is past the ", n, " vertices");
  if (!normals.empty() && normals.size() != n) return Str(normals.size(), " normals for ", n, " vertices");
  if (!colors.empty() && colors.size() != n) return Str(colors.size(), " colours for ", n, " vertices");
  if (!uvs.empty() && uvs.size() != n) return Str(uvs.size(), " uvs for ", n, " vertices");
  return {};
}

}  // namespace bm
