/*
 * Builds and reads rotations on top of glm and steps or blends numbers, vectors and angles.
 * Nothing here keeps state: SmoothDamp needs a speed from one call to the next and holds it in the
 * caller's variable. The angle steps go through DeltaAngle, and so Repeat, to take the shorter way
 * round, while the blends limit their fraction with Clamp01. Vectors too short to give a direction
 * are caught before the division and get a plain fallback result.
 */
#include "platform/math/Math.h"

#include <algorithm>
#include <cmath>

namespace bm {

Quat AngleAxis(float degrees, Vec3 axis) {
  float len = glm::length(axis);
  if (len < 1e-12f) return Identity();
  return glm::angleAxis(degrees * kDeg2Rad, axis / len);
}

Quat Euler(Vec3 d) {
  // The rightmost turn acts first: roll, then pitch, then yaw. EulerAngles relies on this order to
  // take the angles apart again.
  return AngleAxis(d.y, Axis::kUp) * AngleAxis(d.x, Axis::kRight) * AngleAxis(d.z, Axis::kForward);
}

Quat YawRotation(float degrees) {
  // The two turns by nothing of the full form only add zeros to x, y and z: a -0
  // comes out +0 and a NaN stays NaN. Adding +0 does exactly that (checked against
  // the full form for every float).
  Quat q = glm::angleAxis(degrees * kDeg2Rad, Axis::kUp);
  q.x += 0.0f;
  q.y += 0.0f;
  q.z += 0.0f;
  return q;
}

namespace {
float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  // A tiny negative remainder plus 360 can round to exactly 360, which this brings back to 0. An
  // ordinary -30 becomes 330 above.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}
}  // namespace

Vec3 EulerAngles(Quat q) {
  q = glm::normalize(q);
  Vec3 f = q * Axis::kForward;
  Vec3 r = q * Axis::kRight;
  Vec3 u = q * Axis::kUp;
  // In this turn order forward.y is minus the sine of the pitch. Rounding can push it just past 1,
  // where asin gives NaN, hence the clamp.
  float sx = Clamp(-f.y, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) > 0.99999f) {
    // Looking straight up or down: yaw and roll share one axis; put it all in yaw.
    z = 0;
    y = std::atan2(-r.z, r.x);
  } else {
    y = std::atan2(f.x, f.z);
    z = std::atan2(r.y, u.y);
  }
  return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

float EulerYaw(Quat q) {
  q = glm::normalize(q);
  const Vec3 f = q * Axis::kForward;
  const float sx = Clamp(-f.y, -1.0f, 1.0f);
  // Threshold and formulas must stay the same as in EulerAngles, or the two would no longer agree
  // to the bit.
  if (std::abs(sx) > 0.99999f) {
    const Vec3 r = q * Axis::kRight;
    return Wrap360(std::atan2(-r.z, r.x) * kRad2Deg);
  }
  return Wrap360(std::atan2(f.x, f.z) * kRad2Deg);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  float len = glm::length(forward);
  if (len < 1e-9f) return Identity();
  Vec3 f = forward / len;
  Vec3 r = glm::cross(up, f);
  // A zero `up` also ends here, as its cross product has no length either.
  if (glm::length(r) < 1e-6f) {
    // Forward parallel to up: pick any right axis perpendicular to forward.
    r = glm::cross(std::abs(f.x) < 0.9f ? Axis::kRight : Axis::kForward, f);
    r = glm::cross(f, glm::cross(r, f));
  }
  r = glm::normalize(r);
  Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: local x, y, z in world space
  return glm::normalize(glm::quat_cast(m));
}

Quat Slerp(Quat a, Quat b, float t) { return glm::normalize(glm::slerp(a, b, Clamp01(t))); }

float Angle(Quat a, Quat b) {
  // q and -q are the same rotation, so the sign of the dot product is dropped. It is the cosine of
  // half the angle, hence the doubling below.
  float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return 2.0f * std::acos(d) * kRad2Deg;
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle < 1e-6f) return to;
  // Turns the step into a fraction of the arc: 30 degrees of a 90 degree gap gives t = 1/3. A
  // negative step is clamped to 0 by Slerp and stays at `from`.
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float Clamp(float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * Clamp01(t); }
// Also works for a falling range: a = 10, b = 0, v = 7.5 gives 0.25.
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  // A negative maxDelta moves away from the target.
  return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance) {
  Vec3 d = target - current;
  float len = glm::length(d);
  if (len <= maxDistance || len < 1e-12f) return target;
  return current + d / len * maxDistance;
}

// floor rounds down, so negative input wraps upwards: -30 with length 360 gives 330. The clamp
// takes off rounding errors at either end.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  // With length 10, t = 13 comes back down to 7.
  return length - std::abs(t - length);
}

float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  // From 10 to 350 the difference 340 becomes -20, the shorter way.
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
  float d = DeltaAngle(current, target);
  if (-maxDelta < d && d < maxDelta) return target;
  // The result is not wrapped: from 350 towards 20 by 15 gives 365.
  return MoveTowards(current, current + d, maxDelta);
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Angle(Vec3 from, Vec3 to) {
  float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denom < 1e-15f) return 0.0f;
  return std::acos(Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
  float a = Angle(from, to);
  float s = glm::dot(axis, glm::cross(from, to));
  // Opposite vectors have a zero cross product and so give +180.
  return s < 0 ? -a : a;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
  // Critically damped spring, as a second-order approximation of exp().
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float original = target;
  float maxChange = maxSpeed * smoothTime;
  change = Clamp(change, -maxChange, maxChange);
  // Follows the limited distance, so that a far target pulls no harder than one at maxChange.
  target = current - change;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True when the step has passed the real target, or started on it and did not rise above it. The
  // value then lands on the target and the velocity becomes 0; the dt test avoids 0 / 0.
  if ((original - current > 0.0f) == (out > original)) {
    out = original;
    velocity = dt > 0 ? (out - original) / dt : 0.0f;
  }
  return out;
}

Vec3 Normalized(Vec3 v) {
  float len = glm::length(v);
  return len < 1e-12f ? Vec3(0) : v / len;
}

float Magnitude(Vec3 v) { return glm::length(v); }

Vec3 ProjectOnPlane(Vec3 v, Vec3 normal) {
  float n2 = glm::dot(normal, normal);
  if (n2 < 1e-15f) return v;
  // Dividing by the squared length lets the normal have any length.
  return v - normal * (glm::dot(v, normal) / n2);
}

}  // namespace bm
