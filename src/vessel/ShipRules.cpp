/*
 * Computes the numbers behind a ship's engine, helm, buoyancy, speed reading, contacts and hull
 * lighting. Each function depends on its arguments alone and keeps no state, so callers must carry
 * values such as the helm's speed factor from step to step themselves.
 */
#include "vessel/ShipRules.h"

#include <cmath>

namespace bm::ShipRules {

float EngineTarget(ShipThrust thrust, bool anchored, float minEnginePower, float maxEnginePower) {
  if (anchored) return 0;
  switch (thrust) {
    case ShipThrust::MIN: return minEnginePower;
    case ShipThrust::MAX: return maxEnginePower;
    case ShipThrust::BACKWARD: return -minEnginePower;
    case ShipThrust::OFF: break;
  }
  return 0;
}

float TorqueLerpStep(float torqueLerp, float horizontalSpeed, float step) {
  return Lerp(torqueLerp, std::fmin(horizontalSpeed, 1.0f), 0.1f * step);
}

// Both cases scale with torqueLerp, so a ship that has long lain still gets hardly any torque. The
// counter-torque depends on the sign of the yaw rate, not its size.
float HelmTorque(int sideDir, float yawRate, float torqueLerp, bool special) {
  const float c = special ? kSpecialHelmTorque : kHelmTorque;
  if (sideDir != 0) return c * torqueLerp * static_cast<float>(sideDir);
  if (yawRate > 0) return -c * torqueLerp;
  if (yawRate < 0) return c * torqueLerp;
  return 0;
}

// With offset -5 and water at 0, a point at -7 gives 2, while one at -5 or higher gives 0.
float DepthFactor(float buoyancyOffsetY, float waterHeight, float pointY) {
  return Clamp(buoyancyOffsetY + waterHeight - pointY, 0, 5);
}

float CapVerticalSpeed(float vy, float g, float curveValue) {
  const float lo = -std::fabs(g);
  const float hi = std::fabs(2 * g) * curveValue;
  // A curve that dips below zero must not turn the cap upside down.
  return vy < lo ? lo : (vy > hi ? (hi < lo ? lo : hi) : vy);
}

// The sign comes from the engine, not the motion: a ship still gliding ahead reads negative once
// the engine pushes astern.
float SignedHorizontalSpeed(Vec3 velocity, float enginePower, float factor) {
  const float s = std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z) * factor;
  return enginePower < 0 ? -s : s;
}

ShipThrust StepThrust(ShipThrust thrust, int dir) {
  const int level = static_cast<int>(thrust) + dir;
  return static_cast<ShipThrust>(level < -1 ? -1 : (level > 2 ? 2 : level));
}

int HelmFor(int dir, float speedKnot) { return speedKnot < 0 ? -dir : dir; }

ContactResponse ForContact(float impactSpeed) { return {impactSpeed > 2, impactSpeed > 5}; }

// The normal need not have unit length: velocity (3, 0, 4) against normal (0, 0, 2) gives 8 / 2 =
// 4. A zero normal gives 0.
float ImpactSpeed(Vec3 relativeVelocity, Vec3 normal) {
  const float length = glm::length(normal);
  return length > 0 ? std::abs(glm::dot(relativeVelocity, normal)) / length : 0;
}

float HullEmission(std::optional<float> hour) {
  if (!hour) return 0;
  const float h = *hour;
  // Hour 17 exactly is dark, 7 exactly is lit, and a negative hour is dark.
  return (h > 17 || (h >= 0 && h <= 7)) ? 1.0f : 0.0f;
}

}  // namespace bm::ShipRules
