// The screen's rectangle cut by the plane through the eye that tips down along the view's heading.
#include "platform/render/SkyArea.h"

namespace bm {

SkyArea SkyAreaOnScreen(const Mat4& inverseViewProjection, Vec3 eye) {
  // A ray through clip-space (x, y) points along F.xyz / F.w - eye, where F is
  // that point of the far plane mapped back; (F.xyz - eye F.w) . n is linear
  // across the screen and has the sign of the ray's side of the plane n (times
  // the sign of F.w, which is the same all over a perspective view).
  const auto farPoint = [&](Vec2 clip) { return inverseViewProjection * Vec4(clip, 1, 1); };
  const Vec4 middle = farPoint(Vec2(0));
  const Vec3 ahead = Vec3(middle) / middle.w - eye;
  const Vec2 heading(ahead.x, ahead.z);
  Vec3 normal(0, 1, 0);
  if (glm::length(heading) > 1e-6f * glm::length(ahead)) {
    const Vec2 h = glm::normalize(heading);
    normal = glm::normalize(Vec3(h.x * kSkyAreaDrop, 1, h.y * kSkyAreaDrop));
  }
  const float flip = middle.w < 0 ? -1.0f : 1.0f;
  const auto side = [&](Vec2 clip) {
    const Vec4 f = farPoint(clip);
    return glm::dot(Vec3(f) - eye * f.w, normal) * flip;
  };

  constexpr std::array<Vec2, 4> kScreen = {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)};
  SkyArea area;
  for (std::size_t i = 0; i < kScreen.size(); ++i) {
    const Vec2 a = kScreen[i], b = kScreen[(i + 1) % kScreen.size()];
    const float sa = side(a), sb = side(b);
    if (sa >= 0) area.corners[static_cast<std::size_t>(area.count++)] = a;
    if ((sa >= 0) != (sb >= 0)) area.corners[static_cast<std::size_t>(area.count++)] = a + (b - a) * (sa / (sa - sb));
  }
  if (area.count < 3) area.count = 0;
  return area;
}

}  // namespace bm
