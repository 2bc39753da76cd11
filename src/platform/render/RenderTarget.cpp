// Framebuffer object with colour and depth attachments, and their read-back.
#include "platform/render/RenderTarget.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/core/Log.h"

namespace bm {

// Builds framebuffers either from renderbuffers, multisampled if asked, or with a colour texture
// for later passes, then hands their pictures to the window or to memory. Both factories keep the
// new framebuffer bound while they attach storage, because Checked inspects whatever is bound, and
// they end with the window's framebuffer bound. Drawing starts with Bind; ResolveToDefault then
// copies the result out, while ReadColor and ReadDepth leave the target bound for reading. The GL
// context that made the objects must be current throughout.
std::unique_ptr<RenderTarget> RenderTarget::Create(int width, int height, int samples) {
  if (width <= 0 || height <= 0) {
    LogError("RenderTarget: bad size ", width, "x", height);
    return nullptr;
  }
  GLuint fbo = 0, color = 0, depth = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glGenRenderbuffers(1, &color);
  glBindRenderbuffer(GL_RENDERBUFFER, color);
  if (samples > 1) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    samples = std::min(samples, static_cast<int>(most));
  }
  // Zero stands for a plain target: a request of 1 ends as 0 here, while a request of 8 where the
  // driver allows 4 keeps the 4 set above. Samples() reports this final count.
  if (samples < 2) samples = 0;
  // Colour and depth go through the same call so that their sample counts match; a framebuffer
  // with unequal counts is incomplete.
  const auto storage = [&](GLenum format) {
    if (samples > 1) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    else glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
  };
  storage(GL_RGBA8);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  storage(GL_DEPTH_COMPONENT24);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  return Checked(std::unique_ptr<RenderTarget>(new RenderTarget(width, height, samples, fbo, color, depth)));
}

std::unique_ptr<RenderTarget> RenderTarget::CreateSampled(int width, int height, bool stencil) {
  if (width <= 0 || height <= 0) {
    LogError("RenderTarget: bad size ", width, "x", height);
    return nullptr;
  }
  GLuint fbo = 0, texture = 0, depth = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // No mipmaps are made, and GL's default minifying filter expects them, so without this line the
  // texture would be incomplete and could not be sampled.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorage(GL_RENDERBUFFER, stencil ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT24, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                            GL_RENDERBUFFER, depth);
  return Checked(std::unique_ptr<RenderTarget>(new RenderTarget(width, height, 0, fbo, 0, depth, texture)));
}

// The target owns its GL objects before the status is known, so on failure reset() runs the
// destructor and frees them, and the caller gets null.
std::unique_ptr<RenderTarget> RenderTarget::Checked(std::unique_ptr<RenderTarget> target) {
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    LogError("RenderTarget: ", target->width_, "x", target->height_, " framebuffer incomplete (status 0x", std::hex,
             status, ")");
    target.reset();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return target;
}

// GL ignores the name 0 in deletes, so whichever colour store a target lacks, the texture or the
// renderbuffer, needs no test.
RenderTarget::~RenderTarget() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteRenderbuffers(1, &color_);
  glDeleteRenderbuffers(1, &depth_);
  glDeleteTextures(1, &colorTexture_);
}

void RenderTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, width_, height_);
}

void RenderTarget::ResolveToDefault() const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // Depth apart: a window whose depth format differs still gets its colour.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width_, height_);
}

void RenderTarget::BindDefault() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

std::vector<std::uint8_t> RenderTarget::ReadColor() const {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_) * height_ * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

std::vector<float> RenderTarget::ReadDepth() const {
  std::vector<float> depth(static_cast<std::size_t>(width_) * height_);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  // A row of floats is a multiple of 4 bytes at any width, so this alignment adds no padding and
  // the rows fill the vector exactly.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width_, height_, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
  return depth;
}

}  // namespace bm
