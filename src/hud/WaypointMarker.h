#pragma once
// Where the waypoint icon goes on the canvas: at the waypoint's screen position
// while it is on screen, otherwise stuck to the border in its direction with an
// arrow pointing towards it.
#include "platform/math/Math.h"

namespace bm {

struct WaypointMarkerPlace {
  Vec2 position{0};       // the icon, relative to the canvas centre
  bool showArrow = false;
  float arrowRoll = 0;    // degrees about the screen normal
};

// `viewport` is the waypoint in the camera's viewport (x, y from 0 to 1 across the
// screen, z the depth in front of the camera); `inFront` whether the direction from
// the camera to it lies ahead of the camera's forward axis (dot product above 0).
WaypointMarkerPlace PlaceWaypointMarker(Vec3 viewport, bool inFront, Vec2 canvasSize, Vec2 iconSize);

}  // namespace bm
