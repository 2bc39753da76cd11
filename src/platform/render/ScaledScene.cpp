/*
 * Draws the scene into an offscreen target and then stretches that picture over the window. A
 * frame calls Begin, draws the scene, then calls Finish, which reads target_ and so needs a Begin
 * that returned true. The target is kept between frames, and once one is refused, refused_ makes
 * later calls return false without trying again.
 */
#include "platform/render/ScaledScene.h"

#include <epoxy/gl.h>

#include "platform/core/Log.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/render/shaders/ShaderSources.h"

namespace bm {

std::unique_ptr<ScaledScene> ScaledScene::Create() {
  auto shader =
      Shader::Create("Scene upscale", {ShaderSources::kSceneUpscaleVertex}, {ShaderSources::kSceneUpscaleFragment});
  if (!shader) return nullptr;
  return std::unique_ptr<ScaledScene>(new ScaledScene(std::move(shader)));
}

ScaledScene::ScaledScene(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {}
ScaledScene::~ScaledScene() = default;

bool ScaledScene::Begin(SceneSize size) {
  if (refused_) return false;
  // A new target is made on the first call and when the size changes; otherwise the old one is
  // reused.
  if (!target_ || !(size_ == size)) {
    target_ = RenderTarget::CreateSampled(size.width, size.height, /*stencil=*/true);
    size_ = size;
    if (!target_) {
      LogWarning("Render: no ", size.width, "x", size.height, " target for the scene; it is drawn at the window's size");
      refused_ = true;
      return false;
    }
  }
  target_->Bind();
  return true;
}

void ScaledScene::Finish(Renderer& renderer, int windowWidth, int windowHeight, float shade) {
  RenderTarget::BindDefault();
  glViewport(0, 0, windowWidth, windowHeight);
  // The window's pixel size again, for what draws after.
  renderer.Globals().screenParams = Vec4(windowWidth, windowHeight, 1.0f / static_cast<float>(windowWidth),
                                         1.0f / static_cast<float>(windowHeight));
  // State left by the scene's draws must not mix, mask or clip the triangle that covers the
  // window.
  glDisable(GL_BLEND);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_SCISSOR_TEST);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, target_->ColorTexture());
  renderer.UseShader(*shader_);
  if (const Shader::Uniform* u = shader_->FindUniform("_Scene")) glUniform1i(u->location, 0);
  if (const Shader::Uniform* u = shader_->FindUniform("_Shade")) glUniform1f(u->location, shade);
  renderer.DrawScreenTriangle();
  // Unbound so the texture is not still on unit 0 when the next Begin draws into it.
  glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace bm
