#pragma once
// The chart's projection: the map spans 150 km east-west and 100 km north-south
// of world space, with the world origin at the chart's anchor point.
#include "platform/math/Math.h"

namespace bm {

inline constexpr float kChartWorldWidth = 150000;  // m along x
inline constexpr float kChartWorldDepth = 100000;  // m along z

// A world position on a chart of `chartSize` canvas units; the height is ignored.
inline Vec2 CanvasPos(Vec3 worldPos, Vec2 chartSize) {
  return {chartSize.x * worldPos.x / kChartWorldWidth, chartSize.y * worldPos.z / kChartWorldDepth};
}

}  // namespace bm
