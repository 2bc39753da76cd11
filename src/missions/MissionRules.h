#pragma once
// The numbered missions' rules on plain numbers: the marker's fill, the HUD icon's
// height and alpha, and the prop ship's orientation test. The runtime and its
// tests share these.
#include "platform/math/Math.h"

namespace bm::MissionRules {

// A full marker runs down in ten seconds inside a timed waypoint.
inline constexpr float kFillPerSecond = 0.1f;
// One fill step towards `target`, without overshooting it.
float FillStep(float fill, float target, float deltaTime);

// Beyond this distance (m) the HUD icon floats high and fully opaque.
inline constexpr float kIconNearDistance = 250;
inline constexpr float kIconRise = 100;  // m above the waypoint when far
float IconTargetHeight(float waypointY, float distance);
float IconAlpha(float distance);
// The icon's smoothed height one frame on: lerp by 4 x frame time (at most 1).
float IconHeightStep(float posY, float target, float deltaTime);

// How far an orientation is from a target, in degrees: each axis's difference is
// taken along the shorter arc, so 358 against 0 is 2, not 358.
float RotationError(Vec3 eulerDegrees, Vec3 targetDegrees);
inline constexpr float kPropRotTolerance = 10;  // degrees

// A timed objective's marker fill after `time` of `targetTime` seconds, in [0, 1];
// an objective with no time to wait reads as done (0).
float FillFromTime(float time, float targetTime);

}  // namespace bm::MissionRules
