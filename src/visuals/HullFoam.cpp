#include "visuals/HullFoam.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "visuals/VesselModel.h"

namespace bm {
namespace {

constexpr int kStations = 32;      // along each side
constexpr int kWakeSections = 24;  // along the trail
constexpr Vec3 kUp{0, 1, 0};

struct FoamMesh {
  MeshData data;
  std::uint32_t Add(Vec3 p, float cover, bool trail) {
    data.positions.push_back(p);
    data.normals.push_back(kUp);
    data.colors.push_back(Vec4(1, trail ? 0.0f : 1.0f, 1, Clamp01(cover)));
    data.uvs.push_back(Vec2(p.x, p.z));
    return static_cast<std::uint32_t>(data.positions.size() - 1);
  }
  // Quads between two rows of vertices, facing up.
  void Join(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    for (std::size_t i = 0; i + 1 < a.size(); ++i) {
      const std::uint32_t q[4] = {a[i], a[i + 1], b[i + 1], b[i]};
      const Vec3 n = glm::cross(data.positions[q[1]] - data.positions[q[0]], data.positions[q[2]] - data.positions[q[0]]);
      if (n.y >= 0) data.indices.insert(data.indices.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
      else data.indices.insert(data.indices.end(), {q[0], q[2], q[1], q[0], q[3], q[2]});
    }
  }
};

float Smooth(float t) {
  t = Clamp01(t);
  return t * t * (3 - 2 * t);
}

}  // namespace

MeshData HullFoam::Build(const VesselLook& v, const HullFoam& f) {
  FoamMesh m;
  const float half = v.length * 0.5f;
  const float stem = half + v.bowRake * v.draft;  // the stem at the waterline leans forward
  const float bowStart = 1.0f - std::clamp(v.bowLength, 0.02f, 0.9f);
  // Each side: from the transom to the stem, the hull's waterline breadth (a
  // little inside it, under the side) out to the edge of the foam.
  for (const float side : {-1.0f, 1.0f}) {
    std::vector<std::uint32_t> previous;
    for (int i = 0; i <= kStations; ++i) {
      const float u = static_cast<float>(i) / kStations;  // 0 at the transom, 1 at the stem
      const float z = -half + u * (stem + half);
      const float bow = Smooth((u - bowStart) / (1.0f - bowStart));
      const float quarter = Smooth((0.25f - u) / 0.25f);
      const float inner = HullHalfWidth(v, std::min(z, half), 0) * 0.95f;
      const float width = f.sideWidth + f.bowWave * bow * bow;
      // Thick at the stem and along the quarter where the stern wave breaks.
      const float cover = 0.65f + 0.35f * bow + 0.25f * quarter;
      std::vector<std::uint32_t> row{m.Add(Vec3(side * inner, 0, z), cover, false),
                                     m.Add(Vec3(side * (inner + 0.45f * width), 0, z - 0.1f * width * bow), 0.85f * cover, false),
                                     m.Add(Vec3(side * (inner + width), 0, z - 0.3f * width * bow), 0, false)};
      if (!previous.empty()) m.Join(previous, row);
      previous = std::move(row);
    }
  }
  // The trail: from the transom's breadth it spreads to `wakeWidth` and thins out.
  if (f.wakeLength > 0) {
    const float transom = HullHalfWidth(v, -half, 0) + f.sideWidth;
    std::vector<std::uint32_t> previous;
    for (int j = 0; j <= kWakeSections; ++j) {
      const float t = static_cast<float>(j) / kWakeSections;
      const float z = -half - t * f.wakeLength;
      const float w = transom + (std::max(f.wakeWidth * 0.5f, transom) - transom) * std::sqrt(t);
      const float along = std::pow(1.0f - t, 1.3f);
      std::vector<std::uint32_t> row;
      for (const float across : {-1.0f, -0.6f, -0.3f, 0.0f, 0.3f, 0.6f, 1.0f}) {
        const float cover = along * (std::abs(across) < 0.99f ? 1.0f - 0.35f * std::abs(across) : 0.0f);
        row.push_back(m.Add(Vec3(across * w, 0, z), cover, true));
      }
      if (!previous.empty()) m.Join(previous, row);
      previous = std::move(row);
    }
  }
  return std::move(m.data);
}

void HullFoam::Awake() {
  const VesselLook* hull = look.get();
  auto* renderer = gameObject().GetComponent<MeshRenderer>();
  if (!hull || !renderer) {
    LogWarning("foam of \"", transform().root()->gameObject().name, "\": ",
               hull ? "no mesh renderer on its object" : "no hull look to line", "; the vessel shows no foam");
    return;
  }
  renderer->SetMesh(std::make_shared<const MeshData>(Build(*hull, *this)));
  renderer->material.SetShaderName("Foam");
}

BM_REGISTER_COMPONENT(HullFoam)

}  // namespace bm
