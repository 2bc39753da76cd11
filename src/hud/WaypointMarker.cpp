#include "hud/WaypointMarker.h"

#include <cmath>

namespace bm {

WaypointMarkerPlace PlaceWaypointMarker(Vec3 viewport, bool inFront, Vec2 canvasSize, Vec2 iconSize) {
  const float w = canvasSize.x, h = canvasSize.y;
  WaypointMarkerPlace place;
  Vec2 p(viewport.x * w - w / 2, viewport.y * h - h / 2);
  const bool onScreen = viewport.x > 0 && viewport.x < 1 && viewport.y > 0 && viewport.y < 1 && viewport.z > 0;
  if (onScreen) {
    place.position = p;
    return place;
  }
  if (!inFront) p = -p;
  // Counter-clockwise from straight up, turned so that 0 points right.
  float angle = glm::degrees(std::atan2(-p.x, p.y)) + 90;
  if (angle < 0) angle += 360;
  const float r = (w + h) / 2;
  p = Vec2(r * std::cos(glm::radians(angle)), r * std::sin(glm::radians(angle)));
  // The icon's full size, not half, keeps it clear of the border.
  if (std::fabs(p.x) >= w / 2 - iconSize.x) p.x = std::copysign(w / 2 - iconSize.x, p.x);
  if (std::fabs(p.y) >= h / 2 - iconSize.y) p.y = std::copysign(h / 2 - iconSize.y, p.y);
  place.position = p;
  place.showArrow = true;
  place.arrowRoll = angle - 90;
  return place;
}

}  // namespace bm
