#pragma once
// Conversions between the game's math types and Bullet's (internal to physics).
#include <LinearMath/btTransform.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/math/Math.h"

namespace bm {

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBt(Quat q, Vec3 p) { return btTransform(ToBt(q), ToBt(p)); }
inline Vec3 ToVec3(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat ToQuat(const btQuaternion& q) { return glm::normalize(Quat(q.w(), q.x(), q.y(), q.z())); }

// x - x is 0 for every finite x and not a number otherwise: one test for the three,
// without branches.
inline bool Finite(const btVector3& v) { return (v.x() - v.x()) + (v.y() - v.y()) + (v.z() - v.z()) == 0; }
// A rotation matrix is finite exactly when its quaternion is; reading the matrix spares
// the conversion.
inline bool Finite(const btTransform& t) {
  const btMatrix3x3& r = t.getBasis();
  return Finite(t.getOrigin()) && Finite(r[0]) && Finite(r[1]) && Finite(r[2]);
}

// Whether a field differs from the value applied: plain float comparison (glm's
// operator!= goes through an absolute difference), without branches.
inline bool Differs(Vec3 a, Vec3 b) { return (a.x != b.x) | (a.y != b.y) | (a.z != b.z); }
inline bool SameBits(const Vec3& a, const Vec3& b) {
  auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
  return ((bits(a.x) ^ bits(b.x)) | (bits(a.y) ^ bits(b.y)) | (bits(a.z) ^ bits(b.z))) == 0;
}

inline bool IsIdentity(const btTransform& t) {
  constexpr float kTolerance = 1e-6f;
  const btQuaternion q = t.getRotation();
  return t.getOrigin().length2() < kTolerance * kTolerance && std::abs(std::abs(q.w()) - 1) < kTolerance;
}

}  // namespace bm
