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

EdgeSmoothing::EdgeSmoothing(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {
  glGenTextures(1, &texture_);
  GLint bits = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &bits);
  stencil_ = bits > 0;
}

EdgeSmoothing::~EdgeSmoothing() { glDeleteTextures(1, &texture_); }

void EdgeSmoothing::Begin(int width, int height) {
  if (width != width_ || height != height_) {
    width_ = width;
    height_ = height;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  if (!stencil_) return;
  glClearStencil(0);
  glClear(GL_STENCIL_BUFFER_BIT);
}

void EdgeSmoothing::MarkPixels(bool on) const {
  if (!stencil_) return;
  if (!on) {
    glDisable(GL_STENCIL_TEST);
    return;
  }
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_ALWAYS, 1, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
}

void EdgeSmoothing::Finish(Renderer& renderer) {
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width_, height_);
  glViewport(0, 0, width_, height_);
  renderer.UseShader(*shader_);
  if (const Shader::Uniform* u = shader_->FindUniform("_Scene")) glUniform1i(u->location, 0);
  if (stencil_) {
    // Only the marked pixels: the rasteriser drops whole blocks of the others before shading them.
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  }
  renderer.DrawScreenTriangle();
  glDisable(GL_STENCIL_TEST);
}

}  // namespace bm
