#include "platform/render/EdgeSmoothing.h"

#include <epoxy/gl.h>

#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/render/shaders/ShaderSources.h"

namespace bm {

std::unique_ptr<EdgeSmoothing> EdgeSmoothing::Create() {
  auto shader =
      Shader::Create("Edge smoothing", {ShaderSources::kScreenFillVertex}, {ShaderSources::kEdgeSmoothFragment});
  if (!shader) return nullptr;
  return std::unique_ptr<EdgeSmoothing>(new EdgeSmoothing(std::move(shader)));
}

bool EdgeSmoothing::Begin(int width, int height) {
  if (!scene_ || scene_->Width() != width || scene_->Height() != height) scene_ = RenderTarget::CreateSampled(width, height);
  if (!scene_) return false;
  scene_->Bind();
  return true;
}

void EdgeSmoothing::FinishToDefault(Renderer& renderer) {
  RenderTarget::BindDefault();
  glViewport(0, 0, scene_->Width(), scene_->Height());
  renderer.UseShader(*shader_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, scene_->ColorTexture());
  if (const Shader::Uniform* u = shader_->FindUniform("_Scene")) glUniform1i(u->location, 0);
  renderer.DrawScreenTriangle();
}

}  // namespace bm
