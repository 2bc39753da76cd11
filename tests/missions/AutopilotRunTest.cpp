// Every mission sailed headless by the autopilot with the vessel it recommends,
// from the start to its result window, read from the run summary.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/RunCommand.h"

namespace {

struct Voyage {
  int mission;
  const char* vessel;
  int waypoints;
  double maxMinutes;  // of game time: what a player would sit through for it
  double minHull = 50;  // sailed, not rammed through; pushing a ship round costs knocks
};

class AutopilotRun : public ::testing::TestWithParam<Voyage> {};

TEST_P(AutopilotRun, SailsTheMissionToItsResultWindow) {
  const Voyage v = GetParam();
  const std::string dir = std::string(BM_TEST_BINARY_DIR) + "/autopilot-" + std::to_string(v.mission);
  std::filesystem::remove_all(dir);
  const std::string summary = dir + "/summary.json";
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
  EXPECT_GT(s["hull"].get<double>(), v.minHull);
  EXPECT_EQ(s["errors"], 0) << out;
}

INSTANTIATE_TEST_SUITE_P(
    TwentyMissions, AutopilotRun,
    ::testing::Values(Voyage{1, "greyhond", 4, 6}, Voyage{2, "greyhond", 5, 15}, Voyage{3, "derom", 4, 18},
                      Voyage{4, "greyhond", 5, 15}, Voyage{5, "silver_lining", 5, 25}, Voyage{6, "derom", 2, 20, 10},
                      Voyage{7, "serendipity", 5, 20}, Voyage{8, "isar_way", 4, 45}, Voyage{9, "serendipity", 6, 15},
                      Voyage{10, "aa_veta", 4, 18}, Voyage{11, "greyhond", 5, 15}, Voyage{12, "griffin", 5, 40},
                      Voyage{13, "silver_lining", 4, 30}, Voyage{14, "derom", 2, 20, 10},
                      Voyage{15, "serendipity", 6, 25}, Voyage{16, "placy", 4, 40}, Voyage{17, "griffin", 4, 15},
                      Voyage{18, "isar_way", 4, 20}, Voyage{19, "hadri", 3, 30}, Voyage{20, "serendipity", 6, 15}),
    [](const ::testing::TestParamInfo<Voyage>& info) { return "Mission" + std::to_string(info.param.mission); });

}  // namespace
