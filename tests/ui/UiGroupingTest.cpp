// The interface's pieces put into draws: as few as the layering allows, and
// never in an order that changes what a pixel shows.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/UiGrouping.h"

using namespace bm;

namespace {

struct Case {
  const char* what;
  std::vector<std::uint32_t> keys;
  std::vector<Vec4> boxes;  // min x, min y, max x, max y
  std::vector<std::uint32_t> order;
  std::vector<std::uint32_t> groupSizes;
};

TEST(UiGrouping, PiecesJoinEarlierDrawsOfTheirKeyOnlyOverWhatTheyDoNotCover) {
  const Vec4 left{0, 0, 10, 10}, right{20, 0, 30, 10}, overLeft{5, 5, 15, 15}, touchingLeft{10, 0, 20, 10};
  const Case cases[] = {
      {"a panel, its text, a panel elsewhere: the panels share a draw", {0, 1, 0}, {left, left, right}, {0, 2, 1}, {2, 1}},
      {"a panel over the text keeps its place", {0, 1, 0}, {left, left, overLeft}, {0, 1, 2}, {1, 1, 1}},
      {"boxes that only touch do not overlap", {0, 1, 0}, {left, left, touchingLeft}, {0, 2, 1}, {2, 1}},
      {"the same key in a row is one draw", {3, 3, 3}, {left, overLeft, left}, {0, 1, 2}, {3}},
      // The text's group spans both panels' places but covers neither gap between them.
      {"a group's outline is not what blocks, its pieces are",
       {0, 1, 1, 0},
       {Vec4(12, 0, 18, 10), left, right, Vec4(12, 0, 18, 10)},
       {0, 3, 1, 2},
       {2, 2}},
      {"a piece stops at the first draw it covers, even with its key further back",
       {0, 1, 2, 0},
       {left, right, left, left},
       {0, 1, 2, 3},
       {1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UiGrouping g;
    GroupPieces(c.keys, c.boxes, g);
    EXPECT_EQ(g.order, c.order);
    std::vector<std::uint32_t> sizes;
    for (const UiGroup& group : g.groups) {
      sizes.push_back(group.count);
      for (std::uint32_t i = group.first; i < group.first + group.count; ++i)
        EXPECT_EQ(c.keys[g.order[i]], group.key) << "piece " << g.order[i] << " in a draw of another key";
    }
    EXPECT_EQ(sizes, c.groupSizes);
  }
}

}  // namespace
