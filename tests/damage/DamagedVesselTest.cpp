// A vessel's files damaged the ways a modder's slip or a broken download damages
// them: huge, zero and negative dimensions, a superstructure bigger than any
// ship, counts near 2^31, values no enum names, missing and empty lists, a
// broken catalogue entry and a syntax error. Each is run through the real
// program on a copy of the game's assets, headless and in a window (where the
// model is built and drawn), and each must end in a message naming the file and
// the field, and in a game that runs on or exits cleanly: never a signal, a hang
// or gigabytes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "damage/AssetEdit.h"
#include "damage/DamageRun.h"

namespace bm {
namespace {

using testing::Edit;

enum class Outcome {
  SailsWithoutTheVessel,  // the template is refused; the game runs on with no ship of the player's
  SailsTheVessel,         // a value is clamped; the vessel loads and sails
  ExitsCleanly,           // the game cannot start and says so
};

struct DamageCase {
  const char* name;
  std::vector<Edit> edits;
  std::vector<std::string> mentions;  // all in the program's output
  Outcome outcome;
};

std::string PrintCase(const ::testing::TestParamInfo<DamageCase>& info) { return info.param.name; }
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

const std::string kVessel = "Ships/greyhond.json";
const std::string kField = "assets/Ships/greyhond.json: Model: VesselLook.";

std::string Repeated(const std::string& item, int times) {
  std::string list;
  for (int i = 0; i < times; ++i) list += (i ? ", " : "") + item;
  return list;
}

// The largest look the rules let through: a 400 m hull carrying every block, bay,
// funnel and mast it may, windows on every deck and containers in every bay.
const std::vector<Edit> kLargestLook = {
    {kVessel, R"("length": 22)", R"("length": 400)"},
    {kVessel, R"("beam": 6)", R"("beam": 80)"},
    {kVessel, R"("depth": 3.2)", R"("depth": 40)"},
    {kVessel, R"("draft": 1.6)", R"("draft": 29)"},
    {kVessel, R"("portholeRows": 0)", R"("portholeRows": 8)"},
    {kVessel, R"("cargo": "NONE")", R"("cargo": "CONTAINERS")"},
    {kVessel, R"("superstructure": [)",
     R"("superstructure": [)" +
         Repeated(R"({"center": [0, 20, 0], "size": [120, 60, 400], "windows": true, "deckHeight": 1})", 16) +
         R"(], "funnels": [)" + Repeated(R"({"base": [0, 11, 0], "radius": 20, "height": 80})", 8) + "]",
     R"("funnels": [])"},
    {kVessel, R"("cargoBays": [])",
     R"("cargoBays": [)" + Repeated(R"({"center": [0, 20, 0], "size": [120, 40, 400]})", 8) + "]"},
};

const std::vector<DamageCase> kCases = {
    {"LengthOfAMillionKilometres", {{kVessel, R"("length": 22)", R"("length": 1e9)"}},
     {kField + "length", "outside 2 to 400"}, Outcome::SailsWithoutTheVessel},
    {"LengthZero", {{kVessel, R"("length": 22)", R"("length": 0)"}}, {kField + "length", "value 0"},
     Outcome::SailsWithoutTheVessel},
    {"NegativeLength", {{kVessel, R"("length": 22)", R"("length": -32)"}}, {kField + "length", "value -32"},
     Outcome::SailsWithoutTheVessel},
    {"SuperstructureOfTenThousandKilometres",
     {{kVessel, R"("size": [4.2, 2.3, 7.04])", R"("size": [1e7, 2.6, 1e7])"}},
     {kField + "superstructure[0].size[0]", kField + "superstructure[0].size[2]"}, Outcome::SailsWithoutTheVessel},
    {"SuperstructureWiderThanTheHull", {{kVessel, R"("size": [4.2, 2.3, 7.04])", R"("size": [40, 2.3, 7.04])"}},
     {kField + "superstructure[0].size", "does not fit a hull"}, Outcome::SailsWithoutTheVessel},
    {"PortholeRowsNearTwoToThe31", {{kVessel, R"("portholeRows": 0)", R"("portholeRows": 2147483647)"}},
     {kField + "portholeRows", "clamped to 8"}, Outcome::SailsTheVessel},
    {"PortholeRowsBeyondAnInt", {{kVessel, R"("portholeRows": 0)", R"("portholeRows": 2147483648)"}},
     {kField + "portholeRows", "expected a whole number from"}, Outcome::SailsWithoutTheVessel},
    {"DraftZero", {{kVessel, R"("draft": 1.6)", R"("draft": 0)"}}, {kField + "draft", "outside 0.1 to 30"},
     Outcome::SailsWithoutTheVessel},
    {"DraftDeeperThanTheHull", {{kVessel, R"("draft": 1.6)", R"("draft": 3.2)"}}, {kField + "draft", "no freeboard"},
     Outcome::SailsWithoutTheVessel},
    {"CargoNinetyNine", {{kVessel, R"("cargo": "NONE")", R"("cargo": 99)"}}, {kField + "cargo", "no value numbered 99"},
     Outcome::SailsWithoutTheVessel},
    {"CargoMinusOne", {{kVessel, R"("cargo": "NONE")", R"("cargo": -1)"}}, {kField + "cargo", "no value numbered -1"},
     Outcome::SailsWithoutTheVessel},
    {"BuoyancyPointsMissing", {{kVessel, R"("buoyancyPoints": [)", "", "],"}},
     {"assets/Ships/greyhond.json: greyhond: ShipController.buoyancyPoints", "expected 5 entries, found 0"},
     Outcome::SailsWithoutTheVessel},
    {"BuoyancyPointsEmpty", {{kVessel, R"("buoyancyPoints": [)", R"("buoyancyPoints": [])", "]"}},
     {"ShipController.buoyancyPoints", "expected 5 entries, found 0"}, Outcome::SailsWithoutTheVessel},
    {"BuoyancyCurveEmpty", {{kVessel, R"("buoyancyCurve": [[)", R"("buoyancyCurve": [])", "]]"}},
     {"assets/Ships/greyhond.json: greyhond: ShipController.buoyancyCurve", "found 0"},
     Outcome::SailsWithoutTheVessel},
    {"AMissingComma", {{kVessel, R"("beam": 6,)", R"("beam": 6)"}},
     {"assets/Ships/greyhond.json: line 56, column 17: syntax error"}, Outcome::SailsWithoutTheVessel},
    {"TopSpeedNegative", {{"Ships.xml", "<MaxSpeed>22</MaxSpeed>", "<MaxSpeed>-50</MaxSpeed>"}},
     {"assets/Ships.xml: Ship[0] \"greyhond\"", "<MaxSpeed> -50 outside", "not in the ship catalogue"},
     Outcome::SailsWithoutTheVessel},
    {"TopSpeedZero", {{"Ships.xml", "<MaxSpeed>22</MaxSpeed>", "<MaxSpeed>0</MaxSpeed>"}},
     {"assets/Ships.xml: Ship[0] \"greyhond\"", "<MaxSpeed> 0 outside"}, Outcome::SailsWithoutTheVessel},
    {"LoadTypeSeven", {{"scenes/GameScene.json", R"("loadType": "GAME_SCENE")", R"("loadType": 7)"}},
     {"assets/scenes/GameScene.json: Loader: Loader.loadType: no value numbered 7"}, Outcome::ExitsCleanly},
    {"TheLargestLookTheRulesAllow", kLargestLook,
     {"vessel model of \"greyhond", "more windows or cargo than a model carries"}, Outcome::SailsTheVessel},
};

class DamagedVessel : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedVessel, EndsInAClearMessageAndARunningGameOrACleanExit) {
  const DamageCase& c = GetParam();
  const testing::AssetsCopy assets;
  for (const Edit& edit : c.edits) ASSERT_TRUE(testing::Apply(assets, edit));
  for (const bool windowed : {false, true}) {
    SCOPED_TRACE(windowed ? "in a window" : "headless");
    const std::string mode = windowed ? "window" : "headless";
    const testing::BoundedRun run =
        testing::RunOnCopy(assets, {"--frames", "20", "--free-sailing", "Default_Europe"}, windowed);
    ASSERT_TRUE(run.ExitedCleanly()) << run.How() << "\n" << run.output;
    RecordProperty(mode + "PeakMegabytes", static_cast<int>(run.peakMegabytes));
    for (const std::string& mention : c.mentions)
      EXPECT_NE(run.output.find(mention), std::string::npos) << "no \"" << mention << "\" in:\n" << run.output;

    if (c.outcome == Outcome::ExitsCleanly) {
      EXPECT_NE(run.exitCode, 0) << run.output;
      EXPECT_NE(run.output.find("could not start"), std::string::npos) << run.output;
      continue;
    }
    ASSERT_EQ(run.exitCode, 0) << run.How() << "\n" << run.output;
    const Json summary = testing::SummaryIn(run.output);
    ASSERT_TRUE(summary.is_object()) << "no summary:\n" << run.output;
    EXPECT_EQ(summary["scene"], "GameScene");
    EXPECT_EQ(summary["frames"], 20) << "the game ran on to the end";
    if (c.outcome == Outcome::SailsTheVessel) EXPECT_EQ(summary["vessel"], "greyhond") << run.output;
    else EXPECT_TRUE(summary["vessel"].is_null()) << run.output;
  }
}

INSTANTIATE_TEST_SUITE_P(Greyhond, DamagedVessel, ::testing::ValuesIn(kCases), PrintCase);

}  // namespace
}  // namespace bm
