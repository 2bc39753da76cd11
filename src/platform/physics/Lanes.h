#pragma once
// Three-component vectors held in one SSE register, for the force calls (internal to
// physics). Those calls take the game's vectors by value, x and y in one register and
// z in another; put together by GCC's vectoriser, such arguments go through the stack
// in ways that stall the store-to-load forwarding, which costs more than the
// arithmetic. Held in one register the work stays there. The operations and their
// order are Bullet's, so the results are the same to the bit.
#include <LinearMath/btVector3.h>

#include <cstring>

#include "platform/math/Math.h"

namespace bm::lanes {

using F4 = float __attribute__((vector_size(16)));  // x, y, z and an unused fourth lane
using F2 = float __attribute__((vector_size(8)));
static_assert(sizeof(btVector3::m_floats) == sizeof(F4));

// x and y taken as the pair they arrive as, so that nothing goes through memory.
inline F4 Of(Vec3 v) {
  F2 xy;
  std::memcpy(&xy, &v, sizeof xy);
  return __builtin_shufflevector(xy, F2{v.z, 0}, 0, 1, 2, 3);
}
inline F4 Of(const btVector3& v) {
  F4 r;
  std::memcpy(&r, v.m_floats, sizeof r);
  return r;
}
inline Vec3 ToVec3(F4 v) { return {v[0], v[1], v[2]}; }
inline btVector3 ToBt(F4 v) {
  btVector3 r;
  std::memcpy(r.m_floats, &v, sizeof v);
  return r;
}

// As btVector3::cross.
inline F4 Cross(F4 a, F4 b) {
  return __builtin_shufflevector(a, a, 1, 2, 0, 3) * __builtin_shufflevector(b, b, 2, 0, 1, 3) -
         __builtin_shufflevector(a, a, 2, 0, 1, 3) * __builtin_shufflevector(b, b, 1, 2, 0, 3);
}

}  // namespace bm::lanes
