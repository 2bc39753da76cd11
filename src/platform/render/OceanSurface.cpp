// Sea patch mesh, per-frame patch selection and the instanced draw.
#include "platform/render/OceanSurface.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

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

float LongestWaveOf(const Material& m) {
  const float scale = std::abs(m.GetFloat("_WorldScale"));
  if (!std::isfinite(scale)) return 0;  // the shader's flat sea
  float longest = 0;
  for (int n = 1; n <= kMaxOceanWaves; ++n) {
    const float length = m.GetVector(OceanWaveName(n)).w;
    if (length > 0 && std::isfinite(length)) longest = std::max(longest, length * scale);
  }
  return longest;
}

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
  auto plain = BuildVariant(0);
  if (!plain) return nullptr;
  return std::unique_ptr<OceanSurface>(new OceanSurface(settings, std::move(plain)));
}

std::shared_ptr<Shader> OceanSurface::BuildVariant(int bits) {
  using namespace ShaderSources;
  const auto part = [bits](int bit, std::string_view define) { return (bits & bit) ? define : std::string_view(); };
  std::string name = "Ocean";
  if (bits & kMasked) name += " out of hulls";
  if (bits & kSunGlint) name += ", sun glint";
  if (bits & kMoonGlint) name += ", moon glint";
  if (bits & kMarked) name += ", waypoint";
  return Shader::Create(std::move(name), {kWaveSumFunctions, kSkyColorFunctions, kSceneLightFunctions, kOceanVertex},
                        {part(kMarked, kOceanWaypointDefine), part(kMasked, kOceanWaterMaskDefine),
                         part(kSunGlint, kOceanSunGlintDefine), part(kMoonGlint, kOceanMoonGlintDefine),
                         kSkyColorFunctions, kSceneLightFunctions, kOceanFragment});
}

OceanSurface::OceanSurface(OceanLodSettings settings, std::shared_ptr<Shader> plain)
    : settings_(settings), shader_(std::move(plain)) {
  variants_[0] = shader_;
  const Pixels ripples = RippleSlopePixels();
  ripples_ = Texture::FromPixels(ripples.width, ripples.height, ripples.rgba, {.repeat = true, .blendMipmaps = true});
  const Pixels ring = WaypointRingPixels();
  ring_ = Texture::FromPixels(ring.width, ring.height, ring.rgba);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &cellBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glGenBuffers(1, &instanceBuffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glEnableVertexAttribArray(4);
  glVertexAttribDivisor(4, 1);
  glEnableVertexAttribArray(5);
  glVertexAttribDivisor(5, 1);
  glBindVertexArray(0);
  BuildPatchMesh();
}

void OceanSurface::SetGrid(float leafMetres, int nodeCells, float coarseMetres) {
  if (leafMetres == settings_.leafSize && nodeCells == settings_.nodeCells && coarseMetres == settings_.coarseFrom) return;
  const int cellsBefore = settings_.nodeCells;
  if (!settings_.SetGrid(leafMetres, nodeCells, kSeaReach, coarseMetres)) {
    LogWarning("OceanSurface: a sea grid of ", nodeCells, " cells on ", leafMetres, " m nodes, coarser from ",
               coarseMetres, " m, cannot be joined between levels (cells a multiple of 4, or of 8 with a coarser far "
               "sea; size above 0); the grid stays");
    return;
  }
  if (settings_.nodeCells != cellsBefore) BuildPatchMesh();
}

void OceanSurface::BuildPatchMesh() {
  // One patch: (n + 1)^2 vertices at integer cell coordinates; every cell split
  // along the same diagonal, so that collapsing odd vertices onto even ones
  // gives exactly the next coarser grid.
  const int n = settings_.PatchCells();
  std::vector<Vec2> cells;
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x) cells.emplace_back(static_cast<float>(x), static_cast<float>(z));
  std::vector<std::uint32_t> indices;
  const auto at = [n](int x, int z) { return static_cast<std::uint32_t>(z * (n + 1) + x); };
  // Front faces wind so that (b - a) x (c - a) points up (+y).
  const auto triangle = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto on = [&](std::uint32_t i) { return Vec3(cells[i].x, 0, cells[i].y); };
    if (glm::cross(on(b) - on(a), on(c) - on(a)).y > 0) indices.insert(indices.end(), {a, b, c});
    else indices.insert(indices.end(), {a, c, b});
  };
  // Each shape on the vertices every `step` grid lines: the whole grid, and a
  // flat patch as a fan from the middle to every vertex of its border, so it
  // meets its neighbours' vertices as a whole patch would, without a crack.
  const auto shape = [&](PatchShape whole, PatchShape fan, int step) {
    if (n % (2 * step) != 0) return;  // the middle must be a vertex of its own
    ranges_[whole].first = indices.size();
    for (int z = 0; z < n; z += step) {
      for (int x = 0; x < n; x += step) {
        triangle(at(x, z), at(x, z + step), at(x + step, z + step));
        triangle(at(x, z), at(x + step, z + step), at(x + step, z));
      }
    }
    ranges_[whole].count = indices.size() - ranges_[whole].first;
    std::vector<std::uint32_t> border;
    for (int i = 0; i < n; i += step) border.push_back(at(i, 0));
    for (int i = 0; i < n; i += step) border.push_back(at(n, i));
    for (int i = n; i > 0; i -= step) border.push_back(at(i, n));
    for (int i = n; i > 0; i -= step) border.push_back(at(0, i));
    ranges_[fan].first = indices.size();
    for (std::size_t i = 0; i < border.size(); ++i)
      triangle(at(n / 2, n / 2), border[i], border[(i + 1) % border.size()]);
    ranges_[fan].count = indices.size() - ranges_[fan].first;
  };
  ranges_ = {};
  shape(kWhole, kFan, 1);
  shape(kCoarseWhole, kCoarseFan, 2);

  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, cellBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cells.size() * sizeof(Vec2)), cells.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
               indices.data(), GL_STATIC_DRAW);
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
  const WaveReach reach = WaveReachOf(material);
  SelectOceanPatches(settings_, camera.position, &frustum, reach, patches_);
  if (patches_.empty()) return;
  // Only the patches round a hull test each pixel against the hulls: the test
  // (and the discard, which keeps the rasteriser from rejecting hidden pixels
  // before shading them) would cost the whole sea its share.
  hulls_.clear();
  const ShaderGlobalValues& g = std::as_const(renderer).Globals();
  const int hullCount = std::clamp(static_cast<int>(g.sceneCounts.x), 0, ShaderGlobalValues::kMaxWaterMasks);
  for (int i = 0; i < hullCount; ++i) {
    const Vec3 centre(glm::inverse(g.hullFromWorld[i])[3]);
    hulls_.push_back({Vec2(centre.x, centre.z), glm::length(Vec2(g.hullShape[i].x, g.hullShape[i].y))});
  }
  const std::size_t clear = PutPatchesNearHullsLast(patches_, settings_.PatchCells(), reach.horizontal, hulls_);
  // Far out, where the grid is too coarse for any wave, a patch is a fan of
  // triangles from its middle; the far sea may be drawn on every second vertex.
  // Patches of one shape are drawn together, those near hulls last.
  const int flatFrom = FirstFlatLevel(settings_, LongestWaveOf(material));
  const auto shapeOf = [flatFrom](const OceanPatch& p, bool nearHull) {
    const bool flat = !nearHull && p.level >= flatFrom;
    if (p.step > 1) return flat ? kCoarseFan : kCoarseWhole;
    return flat ? kFan : kWhole;
  };
  const auto clearEnd = patches_.begin() + static_cast<std::ptrdiff_t>(clear);
  std::stable_sort(patches_.begin(), clearEnd,
                   [&](const OceanPatch& a, const OceanPatch& b) { return shapeOf(a, false) < shapeOf(b, false); });
  std::stable_sort(clearEnd, patches_.end(),
                   [&](const OceanPatch& a, const OceanPatch& b) { return shapeOf(a, true) < shapeOf(b, true); });
  instances_.clear();
  for (const OceanPatch& p : patches_)
    instances_.push_back({Vec4(p.origin.x, p.origin.y, p.cellSize, p.range),
                          Vec2(static_cast<float>(p.step), static_cast<float>(p.collapse))});
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(PatchInstance)), instances_.data(),
               GL_STREAM_DRAW);

  // The marker and each glint cost every sea pixel their share, so they are
  // compiled in only while shown.
  int bits = material.GetFloat("_ShowWaypoint") > 0 ? kMarked : 0;
  if (g.sunDirection.w > 0 && glm::dot(Vec3(g.sunColor), Vec3(1)) > 0) bits |= kSunGlint;
  if (glm::dot(Vec3(g.moonColor), Vec3(1)) > 0) bits |= kMoonGlint;
  // Runs of one shape, each drawn as one instanced draw.
  const auto drawRuns = [&](const Shader* variant, std::size_t from, std::size_t to, bool nearHull) {
    if (!variant) return;
    while (from < to) {
      const PatchShape shape = shapeOf(patches_[from], nearHull);
      std::size_t end = from + 1;
      while (end < to && shapeOf(patches_[end], nearHull) == shape) ++end;
      DrawPatches(renderer, camera, material, *variant, from, end - from, shape);
      from = end;
    }
  };
  drawRuns(Variant(bits), 0, clear, false);
  drawRuns(Variant(bits | kMasked), clear, patches_.size(), true);
}

const Shader* OceanSurface::Variant(int bits) {
  std::shared_ptr<Shader>& v = variants_[static_cast<std::size_t>(bits)];
  if (!v && !variantRefused_) {
    v = BuildVariant(bits);
    if (!v) {
      LogWarning("OceanSurface: the sea's shader variant \"", bits, "\" does not build; the plain one draws instead");
      variantRefused_ = true;
    }
  }
  return v ? v.get() : shader_.get();
}

void OceanSurface::DrawPatches(Renderer& renderer, const CameraView& camera, const Material& material,
                               const Shader& variant, std::size_t first, std::size_t count, PatchShape shape) {
  const IndexRange& range = ranges_[shape];
  if (count == 0 || range.count == 0) return;
  renderer.UseMaterial(material, variant);
  if (const Shader::Uniform* u = variant.FindUniform("_OceanLodCenter"))
    glUniform3f(u->location, camera.position.x, camera.position.y, camera.position.z);
  if (const Shader::Uniform* u = variant.FindUniform("_OceanMorphStart"))
    glUniform1f(u->location, settings_.morphStart);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // The patches from `first` on: core GL 3.3 has no base instance, so the instance data starts there.
  const std::size_t at = first * sizeof(PatchInstance);
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(PatchInstance), reinterpret_cast<const void*>(at));
  glVertexAttribPointer(5, 2, GL_FLOAT, GL_FALSE, sizeof(PatchInstance),
                        reinterpret_cast<const void*>(at + offsetof(PatchInstance, morph)));
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(range.count), GL_UNSIGNED_INT,
                          reinterpret_cast<const void*>(range.first * sizeof(std::uint32_t)),
                          static_cast<GLsizei>(count));
  glBindVertexArray(0);
  renderer.CountDraw(range.count / 3 * count);
}

}  // namespace bm
