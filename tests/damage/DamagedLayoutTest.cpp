// The HUD's and the menu's layouts with a number beyond what its field takes: a
// size of nothing, a negative radar range, colours brighter than white. Each is
// run through the real program on a copy of the assets and must end in a message
// naming the file and the field, and a game that runs on: a refused size leaves
// the game without its controls (the keys still sail it), a clamped colour keeps
// the layout.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "damage/AssetEdit.h"
#include "damage/DamageRun.h"

namespace bm {
namespace {

using testing::Edit;

struct LayoutCase {
  const char* name;
  Edit edit;
  std::string mention;
  bool layoutKept;  // the HUD (or the menu) is on show at the end
  std::string alsoMention = {};
};

std::string PrintCase(const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; }
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

// A field written into the first component of `type` in `file`, which leaves it out.
Edit Authored(const std::string& file, const std::string& type, const std::string& field) {
  const std::string typeLine = "\"type\": \"" + type + "\"";
  return {file, typeLine, typeLine + ", " + field};
}

// The first array `field` of `file` written anew.
Edit Rewritten(const std::string& file, const std::string& field, const std::string& value) {
  return {file, "\"" + field + "\": [", "\"" + field + "\": " + value, "]"};
}

const std::string kHud = "UI/HUD.json";
const std::string kMenu = "UI/Menu.json";

const std::vector<LayoutCase> kCases = {
    {"HudCanvasOfNoWidth", Authored(kHud, "HudManager", R"("canvasSize": [0, 720])"),
     "assets/UI/HUD.json: HUD: HudManager.canvasSize[0]: value 0.0 outside 1 to 16384", false},
    {"ChartOfNoSize", Rewritten(kHud, "mapImgSize", "[900, -600]"),
     "HudManager.mapImgSize[1]: value -600.0 outside 1 to 16384", false},
    {"RadarReachingBackwards", Authored(kHud, "RadarManager", R"("rayDist": -1000)"),
     "RadarManager.rayDist: value -1000.0 outside 1 to 100000", false},
    {"GlowRunningBackwards", Edit{kHud, R"("speed": 0.8)", R"("speed": -3)"},
     "GlowAnim.speed: value -3.0 outside 0 to 100", false},
    {"LandBrighterThanWhite", Authored(kHud, "HudView", R"("landColor": [2, 0.5, 0.4, 1])"),
     "HudView.landColor[0]: value 2.0 outside 0 to 1; clamped to 1.0", true},
    {"LeverTintBelowBlack", Authored(kHud, "CustomButtonThrust", R"("leverTint": [0.3, -1, 1, 1])"),
     "CustomButtonThrust.leverTint[1]: value -1.0 outside 0 to 1; clamped to 0.0", true},
    {"PauseColourOverOpaque", Authored(kHud, "PauseManager", R"("enableColor": [1, 1, 1, 8])"),
     "PauseManager.enableColor[3]: value 8.0 outside 0 to 1; clamped to 1.0", true},
    {"MenuPortColourOverWhite", Rewritten(kMenu, "selectedColor", "[0.35, 0.85, 1, 7]"),
     "PortItem.selectedColor[3]: value 7.0 outside 0 to 1; clamped to 1.0", true},
    // A field given twice: named, and the later (the layout's own) value stands.
    {"RadarSizeGivenTwice", Authored(kHud, "RadarManager", R"("displaySize": -5)"),
     "assets/UI/HUD.json: template \"UI/HUD\" names \"children[0]", true,
     ".components[2].displaySize\" twice; the later value is used"},
};

class DamagedLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(DamagedLayout, NamesTheFieldAndTheGameRunsOn) {
  const LayoutCase& c = GetParam();
  const bool menu = c.edit.file == kMenu;
  const testing::AssetsCopy assets;
  ASSERT_TRUE(testing::Apply(assets, c.edit));
  std::vector<std::string> args = {"--frames", "40"};
  if (!menu) args.insert(args.end(), {"--free-sailing", "Default_Europe"});
  const testing::BoundedRun run = testing::RunOnCopy(assets, args, false);
  ASSERT_TRUE(run.ExitedCleanly()) << run.How() << "\n" << run.output;
  ASSERT_EQ(run.exitCode, 0) << run.output;
  for (const std::string& mention : {c.mention, c.alsoMention})
    EXPECT_NE(run.output.find(mention), std::string::npos) << "no \"" << mention << "\" in:\n" << run.output;
  const Json summary = testing::SummaryIn(run.output);
  ASSERT_TRUE(summary.is_object()) << "no summary:\n" << run.output;
  EXPECT_EQ(summary["frames"], 40) << "the game ran on to the end";
  if (menu) {
    EXPECT_EQ(summary["scene"], "MenuScene");
    EXPECT_TRUE(summary["menu"].is_string()) << "the menu opened";
    return;
  }
  EXPECT_EQ(summary["scene"], "GameScene");
  EXPECT_EQ(summary["vessel"], "greyhond");
  if (c.layoutKept) {
    EXPECT_EQ(summary["hudWindow"], "DefaultUI");
  } else {
    EXPECT_TRUE(summary["hudWindow"].is_null());
    EXPECT_NE(run.output.find("the game runs without its controls"), std::string::npos) << run.output;
  }
}

INSTANTIATE_TEST_SUITE_P(HudAndMenu, DamagedLayout, ::testing::ValuesIn(kCases), PrintCase);

}  // namespace
}  // namespace bm
