#pragma once
// The six planes of a view volume, for culling boxes before they are drawn.
#include <array>

#include "platform/math/Math.h"

namespace bm {

class Frustum {
 public:
  // From a GL view-projection matrix (clip depth -1..1).
  explicit Frustum(const Mat4& viewProjection);

  // False only when the axis-aligned box lies wholly outside one plane.
  bool Intersects(Vec3 boxMin, Vec3 boxMax) const;

 private:
  std::array<Vec4, 6> planes_;  // inside where dot(plane.xyz, p) + plane.w >= 0
};

}  // namespace bm
