/*
 * Stateless arithmetic: the caller keeps fill and icon height between frames and passes them back
 * in for the next step.
 */
#include "missions/MissionRules.h"

#include <algorithm>
#include <cmath>

namespace bm::MissionRules {

float FillStep(float fill, float target, float deltaTime) {
  return MoveTowards(fill, target, kFillPerSecond * deltaTime);
}

float IconTargetHeight(float waypointY, float distance) {
  return distance <= kIconNearDistance ? waypointY : waypointY + kIconRise;
}

float IconAlpha(float distance) { return distance <= kIconNearDistance ? 0.5f : 1.0f; }

float IconHeightStep(float posY, float target, float deltaTime) {
  // The factor reaches 1 at a frame of 0.25 s, so a longer frame lands on the target.
  return Lerp(posY, target, std::min(4 * deltaTime, 1.0f));
}

float RotationError(Vec3 eulerDegrees, Vec3 targetDegrees) {
  const Vec3 d(DeltaAngle(targetDegrees.x, eulerDegrees.x), DeltaAngle(targetDegrees.y, eulerDegrees.y),
               DeltaAngle(targetDegrees.z, eulerDegrees.z));
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

float FillFromTime(float time, float targetTime) {
  // Written as a negation so that a NaN target time also returns 0 instead of reaching the
  // division.
  if (!(targetTime > 0)) return 0;
  // 5 s of 20 gives 0.75; from 20 s on the clamp holds it at 0.
  return std::clamp(1 - time / targetTime, 0.0f, 1.0f);
}

}  // namespace bm::MissionRules
