#pragma once
// Where the chart writes each port's name: beside its dot, in the first of eight
// places round it (below, above, right, left, then the corners) that overlaps no
// name placed before it and no other port's dot, so neighbouring ports stay
// readable. Below the dot when every place is taken.
#include <vector>

#include "platform/math/Math.h"

namespace bm {

struct ChartLabel {
  Vec2 dot{0};   // the port's dot, chart units
  Vec2 size{0};  // the name's box
};

// The centre of each name's box, relative to its dot, in the order given.
std::vector<Vec2> PlaceChartLabels(const std::vector<ChartLabel>& labels, float dotRadius);

// The box a name of `characters` letters takes at `fontSize` (an estimate of the
// font's average advance, with a margin).
inline Vec2 ChartLabelSize(int characters, float fontSize) {
  return Vec2(0.62f * fontSize * static_cast<float>(characters) + 6, fontSize + 5);
}

}  // namespace bm
