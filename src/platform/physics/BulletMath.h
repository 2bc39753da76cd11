#pragma once
// Conversions between the game's math types and Bullet's (internal to physics).
#include <LinearMath/btTransform.h>

#include <cmath>

#include "platform/math/Math.h"

namespace bm {

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBt(Quat q, Vec3 p) { return btTransform(ToBt(q), ToBt(p)); }
inline Vec3 ToVec3(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat ToQuat(const btQuaternion& q) { return glm::normalize(Quat(q.w(), q.x(), q.y(), q.z())); }

inline bool Finite(const btVector3& v) { return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()); }
inline bool Finite(const btTransform& t) {
  const btQuaternion q = t.getRotation();
  return Finite(t.getOrigin()) && std::isfinite(q.x()) && std::isfinite(q.y()) && std::isfinite(q.z()) &&
         std::isfinite(q.w());
}

inline bool IsIdentity(const btTransform& t) {
  constexpr float kTolerance = 1e-6f;
  const btQuaternion q = t.getRotation();
  return t.getOrigin().length2() < kTolerance * kTolerance && std::abs(std::abs(q.w()) - 1) < kTolerance;
}

}  // namespace bm
