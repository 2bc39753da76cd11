// The full-screen sky pass.
#include "platform/render/SkyRenderer.h"

#include <epoxy/gl.h>

#include <utility>

#include "platform/render/Material.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/render/shaders/ShaderSources.h"

namespace bm {

std::unique_ptr<SkyRenderer> SkyRenderer::Create() {
  using namespace ShaderSources;
  auto shader = Shader::Create("Sky", {kSkyVertex}, {kSkyColorFunctions, kSkyFragment});
  auto night = Shader::Create("Night sky", {kSkyVertex}, {kSkyNightDefine, kSkyColorFunctions, kSkyFragment});
  if (!shader || !night) return nullptr;
  const Pixels noise = CloudNoisePixels();
  auto clouds = Texture::FromPixels(noise.width, noise.height, noise.rgba, {.repeat = true, .blendMipmaps = false});
  const Pixels starField = StarFieldPixels();
  auto stars = Texture::FromPixels(starField.width, starField.height, starField.rgba,
                                   {.repeat = true, .mipmaps = false});
  return std::unique_ptr<SkyRenderer>(
      new SkyRenderer(std::move(shader), std::move(night), std::move(clouds), std::move(stars)));
}

SkyRenderer::SkyRenderer(std::shared_ptr<Shader> day, std::shared_ptr<Shader> night, std::shared_ptr<Texture> clouds,
                         std::shared_ptr<Texture> stars)
    : shader_(std::move(day)), nightShader_(std::move(night)), clouds_(std::move(clouds)), stars_(std::move(stars)) {
  material_.SetShader(shader_);
  material_.SetTexture("_CloudTex", clouds_);
  material_.SetTexture("_StarTex", stars_);
  glGenVertexArrays(1, &vao_);  // core profile draws need one, even with no attributes
}

SkyRenderer::~SkyRenderer() { glDeleteVertexArrays(1, &vao_); }

void SkyRenderer::Draw(Renderer& renderer) {
  const ShaderGlobalValues& g = std::as_const(renderer).Globals();
  const bool night = g.skyParams.x > 0 || g.sunDirection.y < 0.2f;
  renderer.UseMaterial(material_, night ? *nightShader_ : *shader_);
  // At the far plane, behind whatever is already drawn; the depth test skips covered pixels.
  glDepthMask(GL_FALSE);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  renderer.CountDraw(1);
}

}  // namespace bm
