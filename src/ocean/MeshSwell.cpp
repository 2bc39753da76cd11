/*
 * Pure functions of their arguments: the caller stores the smoothed values and feeds them back in
 * on the next frame.
 */
#include "ocean/MeshSwell.h"

#include <algorithm>
#include <cmath>

namespace bm {

float SwellHeight(float a, float t, Vec3 objectPos, Vec3 offset, const SwellSettings& s) {
  const float s1 = std::sin(t / s.speed + (objectPos.x + offset.x) / s.worldScale * s.freq);
  const float s2 = std::sin(t / (s.speed * 1.2f) + (objectPos.z + offset.z) / s.worldScale * s.freq);
  const float a1 = a * s1 + a;
  const float a2 = a * s2 + a;
  // This weighs a1 by 1.5 and a2 by 0.5: with a = 2, two crests of 4 give 6 + 2 = 8.
  return a1 + (a1 + a2) * 0.5f;
}

float SwellLag(float value, float target, float dt) { return Lerp(value, target, 0.1f * dt); }

float CameraLimit(float clampAngle, float b, float dt) {
  if (b > 10 && b < 30) return Lerp(clampAngle, -10.0f, dt);
  if (b > 30) return Lerp(clampAngle, -20.0f, dt);
  return -5;
}

}  // namespace bm
