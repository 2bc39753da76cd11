#include "platform/physics/RayBox.h"

#include <cmath>
#include <limits>

namespace bm {

std::optional<RayBoxHit> IntersectRayBox(Vec3 origin, Vec3 direction, float maxDistance, Vec3 center, Quat rotation,
                                         Vec3 halfExtents) {
  // A box whose place is not a number is nowhere (every slab test would pass).
  const float numbers[] = {center.x, center.y, center.z, halfExtents.x, halfExtents.y, halfExtents.z,
                           rotation.x, rotation.y, rotation.z, rotation.w};
  for (float n : numbers)
    if (!std::isfinite(n)) return std::nullopt;
  const Quat toLocal = glm::conjugate(rotation);
  const Vec3 o = toLocal * (origin - center);
  const Vec3 d = toLocal * direction;
  float enter = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  float enterSign = 0;
  for (int axis = 0; axis < 3; ++axis) {
    const float h = halfExtents[axis];
    if (std::abs(d[axis]) < 1e-12f) {
      if (std::abs(o[axis]) > h) return std::nullopt;  // parallel to this slab and outside it
      continue;
    }
    float near = (-h - o[axis]) / d[axis];
    float far = (h - o[axis]) / d[axis];
    float sign = -1;  // entering through the face on the negative side
    if (near > far) {
      std::swap(near, far);
      sign = 1;
    }
    if (near > enter) {
      enter = near;
      enterAxis = axis;
      enterSign = sign;
    }
    exit = std::min(exit, far);
  }
  if (enter > exit || exit < 0) return std::nullopt;
  if (enter <= 0) return RayBoxHit{0, -direction};
  if (enter > maxDistance) return std::nullopt;
  Vec3 localNormal(0);
  localNormal[enterAxis] = enterSign;
  return RayBoxHit{enter, rotation * localNormal};
}

}  // namespace bm
