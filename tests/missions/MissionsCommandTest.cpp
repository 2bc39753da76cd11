// `brinmoor missions`: the shipped catalogue checks out; a copy of the assets
// with a waypoint moved onto land, or a broken catalogue, fails with the mission
// and the fault named.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/RunCommand.h"

namespace {

namespace fs = std::filesystem;

// `env` is pasted straight in front of the executable's path, so it must be empty or end in a
// space. The error stream is merged into `out`, so a fault is found there whichever stream it was
// printed to.
int Missions(const std::string& env, const std::string& args, std::string* out) {
  return bm::testing::RunCommand(env + std::string(BM_BRINMOOR_EXE) + " missions " + args + " 2>&1", out);
}

// A copy of the game's assets to spoil, removed afterwards.
struct AssetCopy {
  // The process id in the name keeps test processes that run at the same time out of each other's
  // copies.
  fs::path root = fs::path(BM_TEST_BINARY_DIR) / ("missions-assets-" + std::to_string(::getpid()));
  AssetCopy() {
    // A leftover directory has to go first: a recursive copy without an overwrite option throws on
    // a file that already exists.
    fs::remove_all(root);
    fs::copy(BM_SOURCE_ASSETS, root, fs::copy_options::recursive);
  }
  ~AssetCopy() { fs::remove_all(root); }
  std::string Env() const { return "BRINMOOR_ASSETS='" + root.string() + "' "; }
};

TEST(MissionsCommand, TheShippedMissionsCheckOut) {
  std::string out;
  EXPECT_EQ(Missions("", "", &out), 0) << out;
  EXPECT_NE(out.find("Mission 20"), std::string::npos) << out;
  EXPECT_NE(out.find("Every mission checks out."), std::string::npos) << out;

  ASSERT_EQ(Missions("", "--json", &out), 0) << out;
  const auto j = nlohmann::json::parse(out);
  EXPECT_TRUE(j["ok"].get<bool>());
  ASSERT_EQ(j["missions"].size(), 20u);
  EXPECT_EQ(j["missions"][0]["name"], "Harbour Exit");
  EXPECT_EQ(j["missions"][0]["vessel"], "greyhond");
}

TEST(MissionsCommand, AWaypointMovedOntoLandIsNamedWithItsMission) {
  AssetCopy copy;
  const fs::path file = copy.root / "New Missions" / "Mission 05.json";
  nlohmann::json mission = nlohmann::json::parse(std::ifstream(file));
  // Index 2 in `children` is what the command reports as waypoint 2. Its message gives x and z
  // only, so the height 0 does not appear there.
  mission["children"][2]["position"] = {75000, 0, 82000};  // the middle of Europe's island
  // The temporary stream closes at the end of this statement, so the spoilt file is complete on
  // disk before the command reads it.
  std::ofstream(file) << mission.dump(1);

  std::string out;
  EXPECT_EQ(Missions(copy.Env(), "", &out), 1) << out;
  EXPECT_NE(out.find("Mission 05: waypoint 2 at (75000, 82000) lies on \"World/Tiles/Europe/Land\""), std::string::npos)
      << out;
  EXPECT_NE(out.find("Mission 04  \"Supplies from the Sky\""), std::string::npos);  // the others still listed
  // A listed mission has two spaces after its number, a fault has a colon, so this proves that
  // mission 04 is listed without a fault.
  EXPECT_EQ(out.find("Mission 04:"), std::string::npos) << out;
}

TEST(MissionsCommand, ABrokenCatalogueIsNamedByFileAndFault) {
  AssetCopy copy;
  std::ofstream(copy.root / "Missions.xml") << "<MissionCollection><Missions><Mission name=\"x\" info=\"\" "
                                                "recomendedVessel=\"greyhond\" reward=\"NULL\"><XP>lots</XP>"
                                                "<RequiredStars>0</RequiredStars></Mission></Missions></MissionCollection>";
  std::string out;
  EXPECT_EQ(Missions(copy.Env(), "", &out), 1) << out;
  EXPECT_NE(out.find("\"Missions.xml\" not loaded: Missions entry 0 (line 1) <XP> is not an integer: \"lots\""),
            std::string::npos)
      << out;
}

}  // namespace
