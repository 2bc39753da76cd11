#pragma once
// The part of the picture the sky can show in, so that the sky's pixels are
// paid for only there: the screen cut along a line a little below the horizon.
// Below it the sea covers the picture out to the far plane; where nothing does
// (a frame without the sea), the frame's clear colour, the horizon's, is what
// the sky would show there anyway.
#include <array>

#include "platform/math/Math.h"

namespace bm {

struct SkyArea {
  std::array<Vec2, 5> corners{};  // clip-space x, y of a convex polygon, in order round it
  int count = 0;                  // 0 when the camera looks down too steeply for any sky to show
};

// How far below the horizon the area reaches straight ahead, as a drop per
// metre out (0.03 is about 1.7 degrees; towards the sides of a wide view a
// little less): farther below than the sea's far edge lies from any camera
// the game places.
constexpr float kSkyAreaDrop = 0.03f;

// The area for a camera at `eye` whose clip space maps back to the world by
// `inverseViewProjection`: every ray through it rises, or falls less than the
// drop, measured along the view's heading.
SkyArea SkyAreaOnScreen(const Mat4& inverseViewProjection, Vec3 eye);

}  // namespace bm
