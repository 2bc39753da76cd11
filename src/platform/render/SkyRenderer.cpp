// The full-screen sky pass.
#include "platform/render/SkyRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/render/Material.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkyArea.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/render/shaders/ShaderSources.h"

namespace bm {

namespace {

constexpr float kCloudPeriod = 8192;  // metres of sky per tile of the noise at cloud size 1

// Whether the coverage leaves any cloud: the densest noise reads 1, and a
// cloud begins where the noise passes 1 - 1.15 x coverage.
bool AnyClouds(const ShaderGlobalValues& g) { return 1.0f - g.cloudParams.y * 1.15f < 1.0f; }

}  // namespace

std::unique_ptr<SkyRenderer> SkyRenderer::Create() {
  using namespace ShaderSources;
  Variants variants;
  for (int v = 0; v < kVariantCount; ++v) {
    const std::string_view night = (v & kNight) ? kSkyNightDefine : std::string_view();
    const std::string_view clouds = (v & kClouds) ? kSkyCloudsDefine : std::string_view();
    std::string name = (v & kNight) ? "Night sky" : "Sky";
    if (!(v & kClouds)) name += ", clear";
    variants[static_cast<std::size_t>(v)] =
        Shader::Create(std::move(name), {kSkyVertex}, {night, clouds, kSkyColorFunctions, kSkyFragment});
    if (!variants[static_cast<std::size_t>(v)]) return nullptr;
  }
  const Pixels noise = CloudNoisePixels();
  auto clouds = Texture::FromPixels(noise.width, noise.height, noise.rgba, {.repeat = true, .blendMipmaps = false});
  const Pixels starField = StarFieldPixels();
  auto stars = Texture::FromPixels(starField.width, starField.height, starField.rgba,
                                   {.repeat = true, .mipmaps = false});
  return std::unique_ptr<SkyRenderer>(new SkyRenderer(std::move(variants), std::move(clouds), std::move(stars)));
}

SkyRenderer::SkyRenderer(Variants variants, std::shared_ptr<Texture> clouds, std::shared_ptr<Texture> stars)
    : variants_(std::move(variants)), clouds_(std::move(clouds)), stars_(std::move(stars)) {
  material_.SetShader(variants_[0]);
  material_.SetTexture("_CloudTex", clouds_);
  material_.SetTexture("_StarTex", stars_);
  glGenVertexArrays(1, &vao_);  // core profile draws need one, even with no attributes
}

SkyRenderer::~SkyRenderer() { glDeleteVertexArrays(1, &vao_); }

void SkyRenderer::Draw(Renderer& renderer, float pixelScale) {
  const ShaderGlobalValues& g = std::as_const(renderer).Globals();
  int bits = g.skyParams.x > 0 || g.sunDirection.y < 0.2f ? kNight : 0;
  if (AnyClouds(g)) {
    bits |= kClouds;
    const float coverage = g.cloudParams.y, opacity = g.cloudParams.z;
    // The density rises over 0.16 of the noise from where the coverage starts it.
    const float from = 1.0f - coverage * 1.15f;
    material_.SetVector("_CloudShape", Vec4(1.0f / (kCloudPeriod * std::sqrt(g.cloudParams.x)), 1.0f / 0.16f,
                                            -from / 0.16f, 0.55f + 0.45f * opacity));
    // Thin cloud lit by the sky's light (half of it grey), the sun and the moon.
    const Vec3 ambient(g.ambientColor);
    const Vec3 skyLight = Vec3(glm::dot(ambient, Vec3(0.3f, 0.59f, 0.11f))) * 0.6f + ambient * 0.6f;
    const Vec3 lit = skyLight * 1.3f + Vec3(g.sunColor) * 0.8f + Vec3(g.moonColor) * 0.9f;
    material_.SetVector("_CloudLight", Vec4(lit, 0.5f + 0.5f * opacity));
    // A scene drawn smaller than the window reads the noise at the detail the
    // window's own pixels would, so the clouds keep their shapes at every level.
    material_.SetFloat("_CloudDetailBias", std::log2(std::clamp(pixelScale, 0.125f, 1.0f)));
  }
  // Only over the part of the screen above the sea's far edge: a pixel the sky
  // does not reach costs nothing, where one it reaches and the scene covers
  // still costs its depth test.
  const SkyArea area = SkyAreaOnScreen(g.inverseViewProjection, Vec3(g.cameraPosition));
  if (area.count == 0) return;
  const Shader& variant = *variants_[static_cast<std::size_t>(bits)];
  renderer.UseMaterial(material_, variant);
  if (const Shader::Uniform* u = variant.FindUniform("_SkyCorners"))
    glUniform2fv(u->location, area.count, &area.corners[0].x);
  // At the far plane, behind whatever is already drawn; the depth test skips covered pixels.
  glDepthMask(GL_FALSE);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLE_FAN, 0, area.count);
  glBindVertexArray(0);
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  renderer.CountDraw(static_cast<std::size_t>(area.count - 2));
}

}  // namespace bm
