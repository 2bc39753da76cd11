/*
 * Checks how named weather presets turn into wave settings, both from the shipped asset data and
 * from JSON text built in the tests. LoadSeaState goes through the asset root, while ParseSeaState
 * is handed the text, a preset name and a source label to quote in warnings. Either one gives back
 * an empty result when there is no sea to use, so the captured log is what tells a deliberate "no
 * change" from bad data. The asset root is shared by the whole process, so the tests that redirect
 * it put it back before any assertion that could end them early.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ocean/SeaStates.h"
#include "ocean/WaveSum.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace {

// The callback appends to lines through this, so lines is declared first: members are built in
// order and destroyed in reverse, which keeps the vector alive as long as the capture. The object
// has to stay where it was built, since a copy's callback would still point at the original.
struct Warnings {
  std::vector<std::string> lines;
  bm::LogCapture capture{[this](bm::LogLevel level, std::string_view m) {
    if (level == bm::LogLevel::Warning) lines.emplace_back(m);
  }};
};

bool SameSea(const bm::WaveSet& a, const bm::WaveSet& b) {
  // The wave counts are compared here so that the loop can index both lists with one counter.
  // Floats are compared exactly and waves in order, so the same waves in another order count as a
  // different sea.
  if (a.worldScale != b.worldScale || a.speedMultiplier != b.speedMultiplier || a.waves.size() != b.waves.size())
    return false;
  for (std::size_t i = 0; i < a.waves.size(); ++i) {
    const bm::Wave &u = a.waves[i], &v = b.waves[i];
    if (u.dir != v.dir || u.steepness != v.steepness || u.waveLength != v.waveLength || u.waveUpSize != v.waveUpSize)
      return false;
  }
  return true;
}

// Highest crest over a patch of sea at one moment: a rough measure of roughness.
float HighestCrest(const bm::WaveSet& sea) {
  // Samples 81 x 81 points, 5 units apart from -200 to 200 on both axes, at time 0. The start
  // value only has to lie below any height the waves can reach.
  float highest = -1e9f;
  for (int i = -40; i <= 40; ++i)
    for (int j = -40; j <= 40; ++j)
      highest = std::max(highest, bm::WaveSurfacePoint(sea, bm::Vec3(5 * i, 0, 5 * j), 0).y);
  return highest;
}

TEST(SeaStates, EveryWeatherOfTheGameHasASeaState) {
  Warnings warnings;
  struct Expected {
    const char* preset;
    float worldScale;
  };
  const std::vector<Expected> presets = {{"SUNNY", -900}, {"CLOUDY", -900}, {"PARTLY_CLOUDY", -900}, {"SNOWY", -200},
                                         {"RAINY", -200}, {"STORMY", -200}, {"LIGHTNING", -200}};
  for (const Expected& e : presets) {
    SCOPED_TRACE(e.preset);
    const auto sea = bm::LoadSeaState(e.preset);
    ASSERT_TRUE(sea);
    EXPECT_EQ(sea->worldScale, e.worldScale);
    // Exact comparison holds only if the loader rounds the decimal 0.05 to the same float as the
    // literal.
    EXPECT_EQ(sea->speedMultiplier, 0.05f);
    ASSERT_EQ(sea->waves.size(), 3u);
    EXPECT_EQ(sea->waves[1].dir, bm::Vec2(-1, -2));
  }
  EXPECT_TRUE(warnings.lines.empty());

  const auto stormy = bm::LoadSeaState("STORMY");
  ASSERT_TRUE(stormy);
  EXPECT_EQ(stormy->waves[0].steepness, 1.5f);
  EXPECT_EQ(stormy->waves[0].waveLength, 1.0f);
  EXPECT_EQ(stormy->waves[0].waveUpSize, 40.0f);
  EXPECT_EQ(stormy->waves[2].dir, bm::Vec2(1, -1));
  // The optionals are dereferenced unchecked from here on: the ASSERT in the loop has already
  // ended the test if one of these presets failed to load.
  EXPECT_TRUE(SameSea(*bm::LoadSeaState("SUNNY"), *bm::LoadSeaState("PARTLY_CLOUDY")));
  EXPECT_TRUE(SameSea(*bm::LoadSeaState("RAINY"), *bm::LoadSeaState("LIGHTNING")));
  EXPECT_GT(HighestCrest(*stormy), HighestCrest(*bm::LoadSeaState("RAINY")));
  EXPECT_GT(HighestCrest(*bm::LoadSeaState("RAINY")), HighestCrest(*bm::LoadSeaState("SUNNY")));
}

// DEFAULT gives an empty result just as a failure does, so only the silent log shows that it is a
// valid answer and not an unknown preset.
TEST(SeaStates, DefaultKeepsTheSeaWithoutAWarning) {
  Warnings warnings;
  EXPECT_FALSE(bm::LoadSeaState("DEFAULT"));
  EXPECT_TRUE(warnings.lines.empty());
}

// Both helpers paste raw JSON text without checking it, so a case can put anything in the gap.
// State supplies two good waves and leaves the third open, which is why the expected messages
// speak of waves[2].
std::string Preset(const std::string& body) { return R"({"STORMY": )" + body + "}"; }
std::string State(const std::string& wave2) {
  return R"({"worldScale": -200, "speedMultiplier": 0.05, "waves": [
      {"steepness": 1.5, "waveLength": 1, "dir": [1, 0], "waveUpSize": 40},
      {"steepness": 1.5, "waveLength": 0.5, "dir": [-1, -2], "waveUpSize": 40}, )" +
         wave2 + "]}";
}

TEST(SeaStates, ParsesAWellFormedPreset) {
  const auto sea = bm::ParseSeaState(
      Preset(State(R"({"steepness": 0.3, "waveLength": 2.5, "dir": [1, -1], "waveUpSize": 0.5})")), "STORMY", "test");
  ASSERT_TRUE(sea);
  EXPECT_EQ(sea->waves[2].steepness, 0.3f);
  EXPECT_EQ(sea->waves[2].waveLength, 2.5f);
  EXPECT_EQ(sea->waves[2].dir, bm::Vec2(1, -1));
  EXPECT_EQ(sea->waves[2].waveUpSize, 0.5f);
}

TEST(SeaStates, BadDataIsRejectedWithOneWarning) {
  struct Case {
    const char* label;
    std::string json;
    const char* preset;
    std::vector<std::string> mentions;
  };
  const std::string good = R"({"steepness": 0.3, "waveLength": 2.5, "dir": [1, -1], "waveUpSize": 0.5})";
  // Each case breaks one thing and lists the words its warning must contain. In the first, the
  // text is 11 characters long, so the error is placed at column 12, just past the end. 1e300 is
  // valid JSON but too large for a float, and the 5000 brackets must end in a warning instead of
  // exhausting the stack.
  const std::vector<Case> cases = {
      {"not JSON", "{\"STORMY\": ", "STORMY", {"line 1, column 12: syntax error"}},
      {"a list", "[1, 2]", "STORMY", {"object"}},
      {"unknown preset", Preset(State(good)), "FOGGY", {"\"FOGGY\""}},
      {"names are exact", Preset(State(good)), "stormy", {"\"stormy\""}},
      {"preset a number", Preset("3"), "STORMY", {"\"STORMY\"", "neither null nor an object"}},
      {"no scale", Preset(R"({"speedMultiplier": 0.05, "waves": []})"), "STORMY", {"worldScale"}},
      {"zero scale", Preset(R"({"worldScale": 0, "speedMultiplier": 0.05, "waves": []})"), "STORMY", {"worldScale"}},
      {"text speed",
       Preset(R"({"worldScale": -200, "speedMultiplier": "slow", "waves": []})"),
       "STORMY",
       {"speedMultiplier"}},
      {"two waves",
       Preset(R"({"worldScale": -200, "speedMultiplier": 0.05, "waves": [{}, {}]})"),
       "STORMY",
       {"3 waves"}},
      {"zero length",
       Preset(State(R"({"steepness": 0.3, "waveLength": 0, "dir": [1, -1], "waveUpSize": 0.5})")),
       "STORMY",
       {"waves[2].waveLength", "above 0"}},
      {"lost gain",
       Preset(State(R"({"steepness": 0.3, "waveLength": 2.5, "dir": [1, -1]})")),
       "STORMY",
       {"waves[2].waveUpSize"}},
      {"short dir",
       Preset(State(R"({"steepness": 0.3, "waveLength": 2.5, "dir": [1], "waveUpSize": 0.5})")),
       "STORMY",
       {"waves[2].dir"}},
      {"huge number",
       Preset(State(R"({"steepness": 1e300, "waveLength": 2.5, "dir": [1, -1], "waveUpSize": 0.5})")),
       "STORMY",
       {"waves[2].steepness"}},
      {"wave a string", Preset(State(R"("big")")), "STORMY", {"waves[2] is not an object"}},
      {"negative steepness",
       Preset(State(R"({"steepness": -1, "waveLength": 2.5, "dir": [1, -1], "waveUpSize": 0.5})")),
       "STORMY",
       {"waves[2].steepness is not a number from 0 to 10"}},
      {"huge direction",
       Preset(State(R"({"steepness": 0.3, "waveLength": 2.5, "dir": [1e7, -1], "waveUpSize": 0.5})")),
       "STORMY",
       {"waves[2].dir is not a pair of numbers from -100 to 100"}},
      {"deep nesting", Preset(std::string(5000, '[') + std::string(5000, ']')), "STORMY", {"nested deeper than"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A fresh capture for each case, so the count below covers this parse alone.
    Warnings warnings;
    EXPECT_FALSE(bm::ParseSeaState(c.json, c.preset, "weather/SeaStates"));
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_NE(warnings.lines[0].find("\"weather/SeaStates\""), std::string::npos) << warnings.lines[0];
    for (const std::string& mention : c.mentions)
      EXPECT_NE(warnings.lines[0].find(mention), std::string::npos) << warnings.lines[0];
  }
}

TEST(SeaStates, ABrokenFileIsReportedOnceHoweverOftenTheWeatherAsks) {
  const std::filesystem::path realRoot = bm::Resources::AssetRoot();
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "brinmoor-broken-sea-states";
  // The folder has to exist before the stream opens, because ofstream creates files but not
  // directories.
  std::filesystem::create_directories(root / "weather");
  { std::ofstream(root / "weather" / "SeaStates.json") << "{\"SUNNY\": {\"worldScale\": "; }
  bm::Resources::SetAssetRoot(root);
  Warnings warnings;
  // Asks 91 times, alternating STORMY (even) and SUNNY (odd), so the one report has to cover the
  // file as a whole and not each preset.
  for (int change = 0; change < 91; ++change) EXPECT_FALSE(bm::LoadSeaState(change % 2 ? "SUNNY" : "STORMY"));
  bm::Resources::SetAssetRoot(realRoot);
  std::filesystem::remove_all(root);
  ASSERT_EQ(warnings.lines.size(), 1u);
  // The broken text is 25 characters long, so the parser runs out of input at column 26.
  EXPECT_NE(warnings.lines[0].find("line 1, column 26: syntax error"), std::string::npos) << warnings.lines[0];
}

TEST(SeaStates, MissingFileIsReported) {
  const std::filesystem::path realRoot = bm::Resources::AssetRoot();
  const std::filesystem::path empty = std::filesystem::temp_directory_path() / "brinmoor-no-sea-states";
  std::filesystem::create_directories(empty);
  bm::Resources::SetAssetRoot(empty);
  std::vector<std::string> lines;
  {
    // Takes messages of every level, unlike Warnings, so the test does not fix how severe a
    // missing file is. The inner scope ends the capture before the lines are examined.
    bm::LogCapture capture([&](bm::LogLevel, std::string_view m) { lines.emplace_back(m); });
    EXPECT_FALSE(bm::LoadSeaState("SUNNY"));
  }
  bm::Resources::SetAssetRoot(realRoot);
  // Must stop the test here, since back() on an empty vector is undefined.
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("weather/SeaStates"), std::string::npos);
}

}  // namespace
