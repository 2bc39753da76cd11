#pragma once
// The order the interface's pieces are drawn in: as few draws as the layering
// allows. Pieces come in laid-out order (back to front), each with the key of
// the draw it needs (shader, texture, clip, blending) and its box on the screen.
// A piece joins the latest earlier group of its key when every piece of the
// groups after that one lies clear of its box, so no pixel sees its pieces in
// another order than the laid-out one; otherwise it starts a group of its own.
//
//   UiGrouping g;
//   GroupPieces(keys, boxes, g);  // g.groups[i] draws g.order[first .. first + count)
#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/Math.h"

namespace bm {

struct UiGroup {
  std::uint32_t key = 0;
  std::uint32_t first = 0, count = 0;  // into UiGrouping::order
};

struct UiGrouping {
  std::vector<std::uint32_t> order;  // piece indices, in drawing order
  std::vector<UiGroup> groups;
  // Scratch kept between frames.
  std::vector<Vec4> groupBoxes;
  std::vector<std::uint32_t> next, tails, heads;
};

// How many groups back a piece looks for its own (bounds the work on crowded screens).
inline constexpr int kUiGroupLookBack = 48;

// Boxes are min x, min y, max x, max y in pixels; boxes that only touch do not
// overlap (a pixel's centre falls in one of two quads that share an edge).
bool BoxesOverlap(const Vec4& a, const Vec4& b);

void GroupPieces(std::span<const std::uint32_t> keys, std::span<const Vec4> boxes, UiGrouping& out);

}  // namespace bm
