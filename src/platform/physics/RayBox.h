#pragma once
// Where a ray meets an oriented box (slab test), including rays that start inside.
#include <optional>

#include "platform/math/Math.h"

namespace bm {

struct RayBoxHit {
  float distance = 0;  // 0 when the ray starts inside
  Vec3 normal{0};      // outward face normal; minus the direction when inside
};

// `direction` has unit length; boxes are given by centre, rotation and half extents.
std::optional<RayBoxHit> IntersectRayBox(Vec3 origin, Vec3 direction, float maxDistance, Vec3 center, Quat rotation,
                                         Vec3 halfExtents);

}  // namespace bm
