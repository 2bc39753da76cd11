/*
 * Blends the hard edges of marked meshes in a finished scene picture. For each frame Begin sizes
 * the copy texture and clears the stencil, MarkPixels brackets the draws whose pixels count, and
 * Finish copies the picture and redraws the marked pixels from that copy. The stencil flag found
 * in Begin steers the other two, so Begin must come first, with the scene's framebuffer already
 * bound.
 */
#include "platform/render/EdgeSmoothing.h"

#include <epoxy/gl.h>

#include <algorithm>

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
}

namespace {

// Whether the framebuffer drawn into has stencil bits: the window's, or a target of the scene's own.
bool DrawnWithStencil() {
  GLint bound = 0, bits = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
  // The window's own framebuffer (binding 0) names its stencil differently from a framebuffer
  // object. `bits` starts at 0, so a query that writes nothing counts as no stencil.
  glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, bound == 0 ? GL_STENCIL : GL_STENCIL_ATTACHMENT,
                                        GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &bits);
  return bits > 0;
}

}  // namespace

EdgeSmoothing::~EdgeSmoothing() { glDeleteTextures(1, &texture_); }

void EdgeSmoothing::Begin(int width, int height) {
  if (width != width_ || height != height_) {
    width_ = width;
    height_ = height;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has a single level, and GL's default minifying filter expects mipmaps, so it
    // would be incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  stencil_ = DrawnWithStencil();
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
  // Writes 1 only where the fragment also passes the depth test, so hidden mesh pixels leave no
  // mark.
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
}

void EdgeSmoothing::Finish(Renderer& renderer, PixelRect marked) {
  marked = {std::max(marked.x0, 0), std::max(marked.y0, 0), std::min(marked.x1, width_), std::min(marked.y1, height_)};
  if (marked.Empty()) return;
  // The copy reaches a pixel further, for the neighbours the pass reads.
  const PixelRect copy{std::max(marked.x0 - 1, 0), std::max(marked.y0 - 1, 0), std::min(marked.x1 + 1, width_),
                       std::min(marked.y1 + 1, height_)};
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // A pass cannot reliably sample the picture it is writing, hence the copy. Texels keep their
  // screen positions: marked columns 100 to 200 copy 99 to 201.
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, copy.x0, copy.y0, copy.x0, copy.y0, copy.x1 - copy.x0, copy.y1 - copy.y0);
  glViewport(0, 0, width_, height_);
  renderer.UseShader(*shader_);
  if (const Shader::Uniform* u = shader_->FindUniform("_Scene")) glUniform1i(u->location, 0);
  if (stencil_) {
    // Only the marked pixels: the rasteriser drops whole blocks of the others before shading them.
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  }
  glEnable(GL_SCISSOR_TEST);
  // Without stencil bits this rectangle is the pass's only bound.
  glScissor(marked.x0, marked.y0, marked.x1 - marked.x0, marked.y1 - marked.y0);
  renderer.DrawScreenTriangle();
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
}

}  // namespace bm
