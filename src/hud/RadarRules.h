#pragma once
// The radar's geometry: where a hit lands on the head-up display, and when the
// sweep has passed north.
#include <cmath>

#include "platform/math/Math.h"

namespace bm {

// A hit at `hitDistance` along a ray of `rayDist`, at `bearing` degrees from the
// bow (clockwise), on a display of radius `maxRange`: straight ahead is up.
inline Vec2 BlipPosition(float hitDistance, float rayDist, float maxRange, float bearing) {
  const float d = hitDistance / rayDist * maxRange;
  const float a = glm::radians(bearing);
  return {d * std::sin(a), d * std::cos(a)};
}

// The sweep turns clockwise, so its yaw read in [0, 360) only ever grows, except
// when a frame carries it past north. Comparing with the last reading catches every
// wrap, however far one frame turns it.
inline bool SweepPassedNorth(float previousYaw, float yaw) { return yaw < previousYaw; }

}  // namespace bm
