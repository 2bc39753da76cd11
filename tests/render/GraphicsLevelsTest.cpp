// The graphics levels' table: what the options window's three levels change,
// read from assets, with a faulty table refused by what is wrong in it, and the
// size the scene is drawn at in a window.
#include <gtest/gtest.h>

#include "platform/core/Resources.h"
#include "platform/render/GraphicsLevels.h"

namespace bm {
namespace {

// The table is found through Resources, parsed, and its three levels are compared with each other.
// Most checks fix only an order or a limit, so single numbers in the asset can be tuned without
// touching this test as long as the order holds.
TEST(GraphicsLevels, TheShippedTableTradesSharpnessForSpeedFromTheTopLevelDown) {
  const std::optional<std::string> text = Resources::LoadText("Graphics/Levels");
  // ASSERT, not EXPECT, here and on the parsed table: both optionals are dereferenced further
  // down, which is undefined when they are empty.
  ASSERT_TRUE(text) << "assets/Graphics/Levels.json";
  std::string why;
  const std::optional<GraphicsLevels> table = ParseGraphicsLevels(*text, why);
  ASSERT_TRUE(table) << why;
  // Bound by position, so the table's order matters. A structured binding must name every element,
  // so a fourth level would stop this line from compiling.
  const auto& [fast, good, beautiful] = table->levels;
  EXPECT_LT(fast.renderScale, 1.0f) << "Fast draws the scene below the window's size";
  // Neighbouring levels may share a scale; only Fast must stay below 1.
  EXPECT_LE(fast.renderScale, good.renderScale);
  EXPECT_LE(good.renderScale, beautiful.renderScale);
  EXPECT_EQ(fast.shadowMapSize, 0);
  EXPECT_FALSE(fast.smoothEdges);
  for (const GraphicsLevel* level : {&good, &beautiful}) {
    EXPECT_GT(level->shadowMapSize, 0) << level->name;
    EXPECT_TRUE(level->smoothEdges) << level->name;
  }
  EXPECT_LT(fast.drawDistance, good.drawDistance);
  EXPECT_LT(good.drawDistance, beautiful.drawDistance);
  EXPECT_LT(fast.seaGridCells, good.seaGridCells) << "Fast sets up fewer of the sea's triangles";
  // Fast is left out: the parser refuses a seaCoarseFrom of 300 on a level with 4 cells, as the
  // next test shows.
  for (const GraphicsLevel* level : {&good, &beautiful})
    EXPECT_GE(level->seaCoarseFrom, 150.0f) << level->name << " keeps the whole grid near the ship";
  // One value of the middle level stands for the whole table here.
  EXPECT_EQ(CurrentGraphicsLevels().levels[1].renderScale, good.renderScale) << "the table in force is this one";
}

TEST(GraphicsLevels, AFaultyTableIsRefusedSayingWhatIsWrong) {
  // The valid level that the cases below spoil. A shadowRadius of 0 passes only because
  // shadowMapSize is 0 too, and seaCoarseFrom is absent because it may be omitted.
  const std::string level = R"({"name": "Fast", "renderScale": 0.5, "shadowMapSize": 0, "shadowRadius": 0,
                                "smoothEdges": false, "drawDistance": 4000, "seaGridCells": 4,
                                "seaGridSize": 8})";
  // Both arguments are pasted in as raw JSON, so a case can pass a wrong value or a wrong number
  // of levels.
  const auto table = [](const std::string& smallest, const std::string& levels) {
    return "{\"smallestSceneHeight\": " + smallest + ", \"levels\": [" + levels + "]}";
  };
  // Only the first entry varies, which is why the expected messages name levels[0].
  const auto three = [&](const std::string& first) {
    std::string good = level, beautiful = level;
    good.replace(good.find("Fast"), 4, "Good");
    beautiful.replace(beautiful.find("Fast"), 4, "Beautiful");
    return first + "," + good + "," + beautiful;
  };
  // Replaces the first match only, so `from` must be specific: a bare 0 would hit the 0.5 of
  // renderScale. Text that does not occur makes replace throw std::out_of_range.
  const auto with = [&](const std::string& from, const std::string& to) {
    std::string l = level;
    l.replace(l.find(from), from.size(), to);
    return l;
  };
  std::string why;
  // The unspoiled table must parse, or the cases could be refused for a fault they share.
  ASSERT_TRUE(ParseGraphicsLevels(table("360", three(level)), why)) << why;
  struct Case {
    std::string json, says;
  };
  // Neighbouring cases separate two rules on one field: 6 cells is within the range but not an
  // allowed count, while 32 is out of range.
  const Case cases[] = {
      {"{\"levels\": ", "line 1"},
      {"[]", "not a JSON object"},
      {table("0", three(level)), "smallestSceneHeight is not a number from 1"},
      {table("360", level), "levels is not a list of 3 levels"},
      {table("360", three("7")), "levels[0] is not an object"},
      {table("360", three(with("\"Fast\"", "\"Good\""))), "levels[0].name is not \"Fast\""},
      {table("360", three(with("0.5", "0.1"))), "levels[0].renderScale is not a number from 0.25 to 1"},
      {table("360", three(with("0.5", "\"half\""))), "levels[0].renderScale is not a number"},
      {table("360", three(with("\"renderScale\": 0.5,", ""))), "levels[0].renderScale is missing"},
      {table("360", three(with("\"shadowMapSize\": 0", "\"shadowMapSize\": 512.5"))), "shadowMapSize is not a whole"},
      {table("360", three(with("\"shadowMapSize\": 0", "\"shadowMapSize\": 1024"))), "shadowRadius must be above 0"},
      {table("360", three(with("false", "1"))), "levels[0].smoothEdges is not true or false"},
      {table("360", three(with("4000", "-1"))), "levels[0].drawDistance is not a number from 100"},
      {table("360", three(with("\"seaGridCells\": 4", "\"seaGridCells\": 6"))), "seaGridCells is not 4, 8, 12 or 16"},
      {table("360", three(with("\"seaGridCells\": 4", "\"seaGridCells\": 32"))), "seaGridCells is not a number from 4"},
      {table("360", three(with("\"seaGridSize\": 8", "\"seaGridSize\": 0"))), "seaGridSize is not a number from 2"},
      {table("360", three(with("\"seaGridSize\": 8", "\"seaGridSize\": 8, \"seaCoarseFrom\": -5"))),
       "seaCoarseFrom is not a number from 0"},
      {table("360", three(with("\"seaGridSize\": 8", "\"seaGridSize\": 8, \"seaCoarseFrom\": 300"))),
       "seaCoarseFrom needs seaGridCells of 8 or 16"},
  };
  // Clearing `why` keeps one case's message from satisfying the next.
  for (const Case& c : cases) {
    why.clear();
    EXPECT_FALSE(ParseGraphicsLevels(c.json, why)) << c.json;
    EXPECT_NE(why.find(c.says), std::string::npos) << c.json << "\n  said: " << why;
  }
}

// The smallest height limits the shrinking but never enlarges a window. 1280x720 at 0.25 would
// give 320x180; 360 lines are half of 720, so both sides are halved to 640x360.
TEST(GraphicsLevels, TheSceneKeepsTheWindowsShapeAndNeverFallsBelowTheSmallestHeight) {
  struct Case {
    int width, height;
    float scale;
    int smallest;
    SceneSize drawn;
  };
  const Case cases[] = {
      {1280, 720, 0.5f, 360, {640, 360}},   // half of each side
      {1280, 720, 0.7f, 360, {896, 504}},
      {1280, 720, 1.0f, 360, {1280, 720}},  // the window itself
      {1280, 720, 0.25f, 360, {640, 360}},  // no fewer lines than the smallest
      {640, 360, 0.5f, 360, {640, 360}},    // a small window is drawn at its size
      {300, 200, 0.5f, 360, {300, 200}},
      {1920, 1080, 0.5f, 360, {960, 540}},
      {1000, 1000, 0.55f, 16, {550, 550}},
      {0, 0, 0.5f, 360, {1, 1}},            // a window not yet laid out
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScaledSceneSize(c.width, c.height, c.scale, c.smallest), c.drawn)
        << c.width << "x" << c.height << " at " << c.scale << ", at least " << c.smallest << " lines";
}

}  // namespace
}  // namespace bm
