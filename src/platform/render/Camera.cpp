// Camera matrices and the world-to-viewport projection.
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/render/ClipSpace.h"

namespace bm {

Mat4 Camera::View() const { return ClipSpace::ViewMatrix(position, rotation); }

Mat4 Camera::Projection() const {
  return ClipSpace::PerspectiveMatrix(fieldOfView, aspect, nearClip, farClip);
}

Mat4 Camera::ViewProjection() const { return Projection() * View(); }

Vec3 Camera::Forward() const { return glm::normalize(rotation) * Axis::kForward; }
Vec3 Camera::Right() const { return glm::normalize(rotation) * Axis::kRight; }
Vec3 Camera::Up() const { return glm::normalize(rotation) * Axis::kUp; }

Vec3 Camera::WorldToViewport(Vec3 worldPoint) const {
  const Vec4 clip = ViewProjection() * Vec4(worldPoint, 1.0f);
  // Clip w is the distance along the view direction; keep its sign near zero so
  // a point beside the camera lands far off screen on the right side.
  float w = clip.w;
  constexpr float kTiny = 1e-6f;
  if (std::abs(w) < kTiny) w = w < 0 ? -kTiny : kTiny;
  return Vec3(clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, clip.w);
}

}  // namespace bm
