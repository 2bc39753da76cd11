#pragma once
// The orbit limits each vessel is seen with, from the resource "Utils/CameraViews":
//
//   {"views": [{"vessels": ["greyhond"], "targetDistanceBounds": [80, 125],
//               "lookTargetOffsetYDefault": [20, 40]}, ...]}
#include <optional>
#include <string_view>

#include "platform/math/Math.h"

namespace bm {

struct OrbitLimits {
  glm::ivec2 targetDistanceBounds{80, 125};  // m, closest and farthest orbit
  Vec2 lookTargetOffsetYDefault{20, 40};     // m; [1] is the look-at height at the far limit
};

// The view of a vessel id, or none for a vessel the table does not list. A table
// that cannot be read is reported once and lists nothing.
std::optional<OrbitLimits> OrbitLimitsOf(std::string_view vesselId);

}  // namespace bm
