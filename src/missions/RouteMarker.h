#pragma once
// Paints the sea marker of a route objective or sequence waypoint: the ocean
// material's marker parameters, at this waypoint, full and shown.
#include <memory>

#include "platform/math/Math.h"

namespace bm {

class Texture;

void PaintRouteMarker(Vec3 position, const std::shared_ptr<const Texture>& tex);
// The fill of the marker, 0 to 1.
void SetRouteMarkerFill(float fill);

}  // namespace bm
