// Sea patch mesh, per-frame patch selection and the instanced draw.
#include "platform/render/OceanSurface.h"

#include <epoxy/gl.h>

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/CameraView.h"
#include "platform/render/Frustum.h"
#include "platform/render/OceanWaves.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/render/shaders/ShaderSources.h"

namespace bm {

WaveReach WaveReachOf(const Material& m) {
  WaveReach reach;
  for (int n = 1; n <= kMaxOceanWaves; ++n) {
    const Vec4 w = m.GetVector(OceanWaveName(n));
    if (!(w.w > 0) || !std::isfinite(w.w)) continue;
    const float a = std::abs(w.z) * w.w / 6.28f;  // steepness / k
    const OceanGainSlot slot = OceanWaveGainSlot(n);
    reach.vertical += 25.0f * a;
    reach.horizontal += a * std::abs(m.GetVector(slot.vector)[slot.component]);
  }
  return reach;
}

std::unique_ptr<OceanSurface> OceanSurface::Create(OceanLodSettings settings) {
  if (settings.nodeCells < 4 || settings.nodeCells % 4 != 0 || settings.levels < 1 || settings.leafSize <= 0 ||
      settings.rangePerSize < 2.83f) {
    LogError("OceanSurface: unusable grid settings (node cells ", settings.nodeCells, ", levels ", settings.levels,
             ", range per size ", settings.rangePerSize, ")");
    return nullptr;
  }
  using namespace ShaderSources;
  auto shader = Shader::Create("Ocean", {kWaveSumFunctions, kSkyColorFunctions, kSceneLightFunctions, kOceanVertex},
                               {kSkyColorFunctions, kSceneLightFunctions, kOceanFragment});
  auto marked =
      Shader::Create("Ocean with waypoint", {kWaveSumFunctions, kSkyColorFunctions, kSceneLightFunctions, kOceanVertex},
                     {kOceanWaypointDefine, kSkyColorFunctions, kSceneLightFunctions, kOceanFragment});
  if (!shader || !marked) return nullptr;
  return std::unique_ptr<OceanSurface>(new OceanSurface(settings, std::move(shader), std::move(marked)));
}

OceanSurface::OceanSurface(OceanLodSettings settings, std::shared_ptr<Shader> shader,
                           std::shared_ptr<Shader> markedShader)
    : settings_(settings), shader_(std::move(shader)), markedShader_(std::move(markedShader)) {
  const Pixels ripples = RippleSlopePixels();
  ripples_ = Texture::FromPixels(ripples.width, ripples.height, ripples.rgba, {.repeat = true, .blendMipmaps = true});
  const Pixels ring = WaypointRingPixels();
  ring_ = Texture::FromPixels(ring.width, ring.height, ring.rgba);

  // One patch: (n + 1)^2 vertices at integer cell coordinates; every cell split
  // along the same diagonal, so that collapsing odd vertices onto even ones
  // gives exactly the next coarser grid.
  const int n = settings_.PatchCells();
  std::vector<Vec2> cells;
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x) cells.emplace_back(static_cast<float>(x), static_cast<float>(z));
  std::vector<std::uint32_t> indices;
  const auto at = [n](int x, int z) { return static_cast<std::uint32_t>(z * (n + 1) + x); };
  for (int z = 0; z < n; ++z) {
    for (int x = 0; x < n; ++x) {
      // Front faces wind so that (b - a) x (c - a) points up (+y).
      indices.insert(indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z + 1)});
      indices.insert(indices.end(), {at(x, z), at(x + 1, z + 1), at(x + 1, z)});
    }
  }
  indexCount_ = indices.size();

  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &cellBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, cellBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cells.size() * sizeof(Vec2)), cells.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glGenBuffers(1, &indexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &instanceBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
  glVertexAttribDivisor(4, 1);
  glBindVertexArray(0);
}

OceanSurface::~OceanSurface() {
  glDeleteBuffers(1, &cellBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteVertexArrays(1, &vao_);
}

Material OceanSurface::MakeMaterial() const {
  Material m(shader_);
  m.SetTexture("_TexWaypoint", ring_);
  m.SetTexture("_RippleTex", ripples_);
  return m;
}

void OceanSurface::Prepare(Material& m) const {
  m.SetShader(shader_);
  if (!m.GetTexture("_TexWaypoint")) m.SetTexture("_TexWaypoint", ring_);
  if (!m.GetTexture("_RippleTex")) m.SetTexture("_RippleTex", ripples_);
}

void OceanSurface::Draw(Renderer& renderer, const CameraView& camera, const Material& material) {
  if (material.GetShader() != shader_) {
    // The surface needs its own vertex layout; another shader would draw nonsense.
    LogWarning("OceanSurface: material has shader \"",
               material.GetShader() ? material.GetShader()->Name() : std::string("none"), "\"; sea not drawn");
    return;
  }
  patches_.clear();
  const Frustum frustum(camera.ViewProjection());
  SelectOceanPatches(settings_, camera.position, &frustum, WaveReachOf(material), patches_);
  if (patches_.empty()) return;
  instances_.clear();
  for (const OceanPatch& p : patches_) instances_.emplace_back(p.origin.x, p.origin.y, p.cellSize, p.range);

  // The marker costs every sea pixel its share, so it is compiled in only while shown.
  const Shader& variant = material.GetFloat("_ShowWaypoint") > 0 ? *markedShader_ : *shader_;
  renderer.UseMaterial(material, variant);
  if (const Shader::Uniform* u = variant.FindUniform("_OceanLodCenter"))
    glUniform3f(u->location, camera.position.x, camera.position.y, camera.position.z);
  if (const Shader::Uniform* u = variant.FindUniform("_OceanMorphStart"))
    glUniform1f(u->location, settings_.morphStart);

  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Vec4)), instances_.data(),
               GL_STREAM_DRAW);
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(indexCount_), GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(instances_.size()));
  glBindVertexArray(0);
  renderer.CountDraw(settings_.TrianglesPerPatch() * patches_.size());
}

}  // namespace bm
