/*
 * Places chart labels greedily in input order: each takes the first of eight positions around its
 * dot that is clear of earlier labels and other dots. The result holds one offset per label, from
 * dot to label centre.
 */
#include "hud/ChartLabels.h"

#include <array>

namespace bm {
namespace {

struct Box {
  Vec2 min, max;
  // The comparisons are strict, so boxes that only share an edge do not overlap.
  bool Overlaps(const Box& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
};

Box Around(Vec2 centre, Vec2 size) { return {centre - size * 0.5f, centre + size * 0.5f}; }

}  // namespace

std::vector<Vec2> PlaceChartLabels(const std::vector<ChartLabel>& labels, float dotRadius) {
  std::vector<Box> dots, placed;
  for (const ChartLabel& l : labels) dots.push_back(Around(l.dot, Vec2(2 * dotRadius)));
  std::vector<Vec2> offsets;
  for (size_t i = 0; i < labels.size(); ++i) {
    const Vec2 half = labels[i].size * 0.5f;
    // With radius 4 and a 40 by 12 label, below is -(4 + 1 + 6) = -11 and right is 4 + 3 + 20 =
    // 27.
    const float below = -(dotRadius + 1 + half.y), above = dotRadius + 1 + half.y;
    const float right = dotRadius + 3 + half.x, left = -right;
    const std::array<Vec2, 8> places = {Vec2(0, below), Vec2(0, above), Vec2(right, 0), Vec2(left, 0),
                                        Vec2(right, below), Vec2(left, below), Vec2(right, above),
                                        Vec2(left, above)};
    // Stays in use when all eight places are blocked, so a crowded label may overlap.
    Vec2 chosen = places[0];
    for (const Vec2& offset : places) {
      const Box box = Around(labels[i].dot + offset, labels[i].size);
      bool free = true;
      for (const Box& b : placed) free = free && !box.Overlaps(b);
      for (size_t d = 0; d < dots.size(); ++d) free = free && (d == i || !box.Overlaps(dots[d]));
      if (free) {
        chosen = offset;
        break;
      }
    }
    offsets.push_back(chosen);
    placed.push_back(Around(labels[i].dot + chosen, labels[i].size));
  }
  return offsets;
}

}  // namespace bm
