// A player's career: the twenty missions sailed one after another, headless, by
// the autopilot, each in the vessel it recommends, on one store, among traffic.
// Each run goes from the start to the result window; the window unlocks the next
// mission and adds the mission's experience to the vessel.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "catalogue/MissionContainer.h"
#include "support/RunCommand.h"

namespace {

struct Voyage {
  int mission;
  const char* vessel;
  int waypoints;
  double maxMinutes;    // of game time: what a player would sit through for it
};

const Voyage kCareer[] = {
    {1, "greyhond", 4, 6},       {2, "greyhond", 5, 15},       {3, "derom", 4, 18},
    {4, "greyhond", 5, 15},      {5, "silver_lining", 5, 25},  {6, "derom", 2, 20},
    {7, "serendipity", 5, 20},   {8, "isar_way", 4, 45},       {9, "serendipity", 6, 15},
    {10, "aa_veta", 4, 18},      {11, "greyhond", 5, 15},      {12, "griffin", 5, 40},
    {13, "silver_lining", 4, 30}, {14, "derom", 2, 20},    {15, "serendipity", 6, 25},
    {16, "placy", 4, 40},        {17, "griffin", 4, 15},       {18, "isar_way", 4, 20},
    {19, "hadri", 3, 30},        {20, "serendipity", 6, 15},
};

TEST(AutopilotCareer, EveryMissionIsSailedToItsResultAndMovesTheProgress) {
  const auto catalogue = bm::MissionContainer::Load("Missions");
  ASSERT_TRUE(catalogue);
  ASSERT_EQ(catalogue->Count(), 20);
  const std::string dir = std::string(BM_TEST_BINARY_DIR) + "/autopilot-career";
  std::filesystem::remove_all(dir);
  std::map<std::string, int> xp;  // expected experience per vessel
  for (const Voyage& v : kCareer) {
    SCOPED_TRACE("mission " + std::to_string(v.mission));
    const std::string summary = dir + "/summary-" + std::to_string(v.mission) + ".json";
    std::string out;
    const int status = bm::testing::RunCommand(std::string(BM_BRINMOOR_EXE) + " --headless --seed 3 --mission " +
                                                   std::to_string(v.mission) + " --vessel " + v.vessel +
                                                   " --autopilot --seconds 4000 --data-dir " + dir + " --summary " +
                                                   summary + " 2>&1",
                                               &out);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("autopilot: mission completed after"), std::string::npos) << out;
    std::ifstream in(summary);
    ASSERT_TRUE(in) << out;
    const auto s = nlohmann::json::parse(in);
    EXPECT_EQ(s["mission"], v.mission);
    EXPECT_EQ(s["vessel"], v.vessel);
    EXPECT_EQ(s["result"], "completed");
    EXPECT_EQ(s["waypoint"], v.waypoints - 1);  // the last one was due
    EXPECT_LT(s["missionTime"].get<double>(), 60 * v.maxMinutes);
    EXPECT_GT(s["hull"].get<double>(), 50.0);  // sailed, not rammed through
    EXPECT_GT(s["trafficSpawned"].get<int>(), 0) << "traffic sails about the mission";
    EXPECT_EQ(s["errors"], 0) << out;
    // The result window's award: the next mission unlocked (never past 20), the
    // mission's experience added to the vessel's.
    xp[v.vessel] += catalogue->At(v.mission - 1).xp;
    EXPECT_EQ(s["unlockedMission"], std::min(v.mission + 1, 20));
    EXPECT_EQ(s["xp"], xp[v.vessel]);
  }
}

}  // namespace
