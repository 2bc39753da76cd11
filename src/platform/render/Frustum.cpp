// Frustum planes from the rows of the view-projection matrix.
#include "platform/render/Frustum.h"

namespace bm {

Frustum::Frustum(const Mat4& m) {
  const Mat4 t = glm::transpose(m);  // t[i] is row i of m
  planes_ = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
  for (Vec4& p : planes_) p /= glm::length(Vec3(p));
}

bool Frustum::Intersects(Vec3 lo, Vec3 hi) const {
  for (const Vec4& p : planes_) {
    // The corner furthest along the plane normal.
    const Vec3 far(p.x >= 0 ? hi.x : lo.x, p.y >= 0 ? hi.y : lo.y, p.z >= 0 ? hi.z : lo.z);
    if (glm::dot(Vec3(p), far) + p.w < 0) return false;
  }
  return true;
}

}  // namespace bm
