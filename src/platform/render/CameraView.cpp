// CameraView matrices and the world-to-viewport projection.
#include "platform/render/CameraView.h"

#include <cmath>

#include "platform/render/ClipSpace.h"

namespace bm {

Mat4 CameraView::View() const { return ClipSpace::ViewMatrix(position, rotation); }

Mat4 CameraView::Projection() const {
  return ClipSpace::PerspectiveMatrix(fieldOfView, aspect, nearClip, farClip);
}

Mat4 CameraView::ViewProjection() const { return Projection() * View(); }

Vec3 CameraView::Forward() const { return glm::normalize(rotation) * Axis::kForward; }
Vec3 CameraView::Right() const { return glm::normalize(rotation) * Axis::kRight; }
Vec3 CameraView::Up() const { return glm::normalize(rotation) * Axis::kUp; }

Vec3 CameraView::WorldToViewport(Vec3 worldPoint) const {
  const Vec4 clip = ViewProjection() * Vec4(worldPoint, 1.0f);
  // Clip w is the distance along the view direction; keep its sign near zero so
  // a point beside the camera lands far off screen on the right side.
  float w = clip.w;
  constexpr float kTiny = 1e-6f;
  if (std::abs(w) < kTiny) w = w < 0 ? -kTiny : kTiny;
  return Vec3(clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, clip.w);
}

}  // namespace bm
