// Instanced billboard quads.
#include "platform/render/BillboardRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/CameraView.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/render/shaders/ShaderSources.h"

namespace bm {

// The attribute pointers set in the constructor rely on this layout: position and size at float 0,
// color at 4, and stretch, shape, seed and spare at 8.
static_assert(sizeof(Billboard) == 12 * sizeof(float), "Billboard is uploaded as three vec4 per instance");

std::unique_ptr<BillboardRenderer> BillboardRenderer::Create() {
  auto mixed = BuildVariant(kMixed, false);
  if (!mixed) return nullptr;
  return std::unique_ptr<BillboardRenderer>(new BillboardRenderer(std::move(mixed)));
}

// A shape variant compiles with its number fixed, so FLAKE gives "#define BM_SHAPE 3". The mixed
// variant gets neither define, which leaves the shape to be chosen per particle.
std::shared_ptr<Shader> BillboardRenderer::BuildVariant(int variant, bool onSea) {
  std::string define = variant == kTextured ? std::string("#define BM_TEXTURED 1\n")
                       : variant == kMixed  ? std::string()
                                            : "#define BM_SHAPE " + std::to_string(variant) + "\n";
  std::string name = variant == kTextured ? "Billboard picture"
                     : variant == kMixed  ? "Billboard"
                                          : "Billboard shape " + std::to_string(variant);
  if (onSea) {
    define += "#define BM_ON_SEA 1\n";
    name += " on the sea";
  }
  // The corner define and the wave functions go to the vertex stage alone, while the variant's
  // define goes to both stages so that they agree on the shape.
  const std::string_view corners = OneTriangle(variant) ? ShaderSources::kBillboardOneTriangleDefine : "";
  const std::string_view waves = onSea ? ShaderSources::kWaveSumFunctions : std::string_view();
  return Shader::Create(name, {corners, define, waves, ShaderSources::kSkyColorFunctions, ShaderSources::kBillboardVertex},
                        {define, ShaderSources::kSkyColorFunctions, ShaderSources::kBillboardFragment});
}

bool BillboardRenderer::OneTriangle(int variant) {
  // Rain and snow come in thousands and are thin or small on the screen: one
  // triangle round each (twice the quad's area, where the shape is clear) sets
  // up half the triangles, which the software rasteriser does one at a time.
  return variant == static_cast<int>(BillboardShape::STREAK) || variant == static_cast<int>(BillboardShape::FLAKE);
}

// Builds a variant on first use and keeps it. After one failure no further variant is tried, but
// those already built stay in use; the rest fall back to the plain mixed shader, which has no sea
// fade.
const Shader* BillboardRenderer::Variant(int variant, bool onSea) {
  // Plain variants fill slots 0 to 6 and their sea versions 7 to 13, so FLAKE (3) on the sea is
  // slot 10.
  std::shared_ptr<Shader>& v = variants_[static_cast<std::size_t>(variant + (onSea ? kVariantCount : 0))];
  if (!v && !variantRefused_) {
    v = BuildVariant(variant, onSea);
    if (!v) {
      LogWarning("BillboardRenderer: shader variant ", variant, " does not build; every shape draws in one");
      variantRefused_ = true;
    }
  }
  return v ? v.get() : variants_[kMixed].get();
}

// The material takes its share of the shader before the body moves the pointer into its slot, so
// both own it.
BillboardRenderer::BillboardRenderer(std::shared_ptr<Shader> mixed) : material_(mixed) {
  variants_[kMixed] = std::move(mixed);
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(Billboard), reinterpret_cast<void*>(offsetof(Billboard, position)));
  // A divisor of 1 advances the attribute once per billboard, so all corners of one instance read
  // the same values.
  glVertexAttribDivisor(4, 1);
  glEnableVertexAttribArray(5);
  glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, sizeof(Billboard), reinterpret_cast<void*>(offsetof(Billboard, color)));
  glVertexAttribDivisor(5, 1);
  glEnableVertexAttribArray(6);
  glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Billboard), reinterpret_cast<void*>(offsetof(Billboard, stretch)));
  glVertexAttribDivisor(6, 1);
  glBindVertexArray(0);
}

BillboardRenderer::~BillboardRenderer() {
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vao_);
}

void BillboardRenderer::Draw(Renderer& renderer, const CameraView& camera, std::span<const Billboard> billboards,
                             std::shared_ptr<const Texture> texture) {
  Draw(renderer, camera, billboards, BillboardStyle{std::move(texture)});
}

void BillboardRenderer::Draw(Renderer& renderer, const CameraView& camera, std::span<const Billboard> billboards,
                             const BillboardStyle& style) {
  // Must come before the sort and the shape test, which reads the front element.
  if (billboards.empty()) return;
  // Far ones first, so blending layers them correctly.
  sorted_.assign(billboards.begin(), billboards.end());
  const Vec3 eye = camera.position;
  const Vec3 forward = camera.Forward();
  std::sort(sorted_.begin(), sorted_.end(), [&](const Billboard& a, const Billboard& b) {
    // Depth is measured along the view direction, not as straight distance from the eye.
    // Billboards at equal depth come out in no fixed order.
    return glm::dot(a.position - eye, forward) > glm::dot(b.position - eye, forward);
  });

  material_.SetTexture("_MainTex", style.texture);
  material_.SetFloat("_Lit", style.additive ? 0.0f : 1.0f);
  int variant = kTextured;
  if (!style.texture) {
    const float shape = sorted_.front().shape;
    const bool oneShape = std::all_of(sorted_.begin(), sorted_.end(), [&](const Billboard& b) { return b.shape == shape; });
    // Accepts values that round to a known shape: 4.4 becomes 4 (PUFF), while 4.5 would round to
    // 5, the mixed variant's number. A NaN shape fails the equality test above and also draws
    // mixed.
    const bool known = shape >= 0 && shape < static_cast<float>(kShapeCount) - 0.5f;
    variant = oneShape && known ? static_cast<int>(shape + 0.5f) : kMixed;
  }
  const bool onSea = style.sea != nullptr;
  const Shader* shader = Variant(variant, onSea);
  if (!shader) return;
  renderer.UseMaterial(material_, *shader, style.sea);
  // The state changed from here on is put back to fixed values after the draw, not to what it was
  // before: culling, depth test and depth writes on, blending off. Code that runs with other
  // settings must set them again.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, style.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  if (!style.depthTest) glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // Gives the buffer a fresh store on each draw, sized to this list, so earlier draws keep the
  // data they were issued with.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sorted_.size() * sizeof(Billboard)), sorted_.data(),
               GL_STREAM_DRAW);
  // Not when the variant was refused and the mixed shader (two triangles) stands in.
  const bool oneTriangle =
      OneTriangle(variant) && shader == variants_[static_cast<std::size_t>(variant + (onSea ? kVariantCount : 0))].get();
  if (oneTriangle) glDrawArraysInstanced(GL_TRIANGLES, 0, 3, static_cast<GLsizei>(sorted_.size()));
  else glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(sorted_.size()));
  glBindVertexArray(0);
  glEnable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // Counts triangles: 100 flakes drawn with their own variant add 100, 100 puffs add 200.
  renderer.CountDraw((oneTriangle ? 1 : 2) * sorted_.size());
}

}  // namespace bm
