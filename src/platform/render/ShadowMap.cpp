#include "platform/render/ShadowMap.h"

#include <epoxy/gl.h>

#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/CameraView.h"
#include "platform/render/ClipSpace.h"

namespace bm {

namespace {
// How far the sun's eye stands back from the focus, and how deep its box is:
// enough for the tallest crane and the longest shadow of a low sun.
constexpr float kSunDistance = 600;
constexpr float kSunDepth = 1200;
}  // namespace

Mat4 FitShadowToView(const CameraView& view, Vec3 towardsSun, float radius, int size) {
  // The focus: on the sea, ahead of the camera by most of the radius, so the
  // square covers what is before the eye rather than behind it.
  Vec3 ahead = view.Forward();
  ahead.y = 0;
  const float flat = glm::length(ahead);
  ahead = flat > 1e-4f ? ahead / flat : Vec3(0, 0, 1);
  const Vec3 focus = Vec3(view.position.x, 0, view.position.z) + ahead * (radius * 0.6f);

  const Vec3 sun = glm::normalize(towardsSun);
  // The sun looks down along -sun; its up is the world's north unless the sun stands overhead.
  const Vec3 up = std::abs(sun.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  const Quat turn = LookRotation(-sun, up);
  // Snap the focus to whole texels across the sun's view.
  const Mat4 sunView = ClipSpace::ViewMatrix(Vec3(0), turn);
  const float texel = 2.0f * radius / static_cast<float>(size);
  Vec3 local = Vec3(sunView * Vec4(focus, 1));
  local.x = std::floor(local.x / texel) * texel;
  local.y = std::floor(local.y / texel) * texel;
  const Vec3 snapped = Vec3(glm::inverse(sunView) * Vec4(local, 1));
  const Mat4 eye = ClipSpace::ViewMatrix(snapped + sun * kSunDistance, turn);
  return ClipSpace::OrthographicMatrix(radius, radius, 0, kSunDepth) * eye;
}

Mat4 ShadowTextureMatrix(const Mat4& sunClip) {
  const Mat4 toUnit = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
  return toUnit * sunClip;
}

std::unique_ptr<ShadowMap> ShadowMap::Create(int size) {
  if (size <= 0) return nullptr;
  GLuint texture = 0, fbo = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // Linear comparison: the four nearest texels, for softer edges at no extra read.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  std::unique_ptr<ShadowMap> map(new ShadowMap(size, fbo, texture));
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    LogError("ShadowMap: ", size, "x", size, " depth framebuffer incomplete (status 0x", std::hex, status, ")");
    map.reset();
  }
  return map;
}

ShadowMap::~ShadowMap() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &texture_);
}

void ShadowMap::BeginCasters() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_, size_);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Open shapes (a deck, a quay's top) cast from either face.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
}

void ShadowMap::EndCasters() const {
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_CULL_FACE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ShadowMap::BindForSampling(int unit) const {
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, texture_);
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace bm
