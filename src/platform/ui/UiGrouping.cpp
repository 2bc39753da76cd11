/*
 * Sorts pieces into groups that can each be drawn at once. One pass assigns every piece to a
 * group, chaining a group's pieces through heads, next and tails; a second pass flattens the
 * chains into order and sets where each group starts. The vectors are cleared rather than
 * replaced, so their storage is reused.
 */
#include "platform/ui/UiGrouping.h"

#include <algorithm>

namespace bm {

bool BoxesOverlap(const Vec4& a, const Vec4& b) { return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w; }

namespace {

constexpr std::uint32_t kNone = ~0u;

// The group's outline first (most groups lie clear of a piece), then its pieces one by one.
bool OverlapsAMember(const UiGrouping& g, std::span<const Vec4> boxes, std::size_t group, const Vec4& box) {
  // The outline may span gaps between pieces, so it can only rule an overlap out.
  if (!BoxesOverlap(g.groupBoxes[group], box)) return false;
  for (std::uint32_t p = g.heads[group]; p != kNone; p = g.next[p])
    if (BoxesOverlap(boxes[p], box)) return true;
  return false;
}

}  // namespace

void GroupPieces(std::span<const std::uint32_t> keys, std::span<const Vec4> boxes, UiGrouping& out) {
  const std::size_t n = keys.size();
  out.order.clear();
  out.groups.clear();
  out.groupBoxes.clear();
  out.heads.clear();
  out.tails.clear();
  out.next.assign(n, kNone);
  for (std::uint32_t piece = 0; piece < n; ++piece) {
    const Vec4& box = boxes[piece];
    std::size_t joined = out.groups.size();
    const std::size_t stop = out.groups.size() > kUiGroupLookBack ? out.groups.size() - kUiGroupLookBack : 0;
    for (std::size_t g = out.groups.size(); g-- > stop;) {
      // Tested before the overlap: a piece may cover members of its own group, as it is drawn
      // after them.
      if (out.groups[g].key == keys[piece]) {
        joined = g;
        break;
      }
      // Joining anything earlier would draw this piece beneath the one it covers.
      if (OverlapsAMember(out, boxes, g, box)) break;
    }
    if (joined == out.groups.size()) {
      out.groups.push_back({keys[piece], 0, 0});
      out.groupBoxes.push_back(box);
      out.heads.push_back(piece);
      out.tails.push_back(piece);
    } else {
      Vec4& b = out.groupBoxes[joined];
      b = {std::min(b.x, box.x), std::min(b.y, box.y), std::max(b.z, box.z), std::max(b.w, box.w)};
      // Appending at the tail keeps laid-out order inside the group. For keys A, B, A with the
      // third piece clear of the second, order becomes 0, 2, 1.
      out.next[out.tails[joined]] = piece;
      out.tails[joined] = piece;
    }
    ++out.groups[joined].count;
  }
  out.order.reserve(n);
  for (std::size_t g = 0; g < out.groups.size(); ++g) {
    out.groups[g].first = static_cast<std::uint32_t>(out.order.size());
    for (std::uint32_t p = out.heads[g]; p != kNone; p = out.next[p]) out.order.push_back(p);
  }
}

}  // namespace bm
