// A player's first evening through the real program, driven by recorded keys and
// clicks on the menu: a fresh store opens the menu, Enter closes the news and
// presses Play, the autopilot sails mission 1; back in the menu mission 2 is
// open and selected and the vessel has its experience; then the keys switch to
// free sailing, a click picks the home port on the map and Set Sail puts the
// ship there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Fields.h"
#include "support/RunCommand.h"

namespace bm {
namespace {

const std::filesystem::path kOut = std::filesystem::path(BM_TEST_BINARY_DIR) / "menu-run";

Json RunMenu(const std::string& name, const std::string& script, const std::string& args) {
  const auto summary = kOut / (name + ".json");
  std::filesystem::remove(summary);
  std::string replay;
  if (!script.empty()) {
    const auto file = kOut / (name + ".txt");
    std::ofstream(file) << "# brinmoor input\n1 screen 1280 720\n" << script;
    replay = " --replay " + file.string();
  }
  std::string out;
  const int status = bm::testing::RunCommand(std::string(BM_BRINMOOR_EXE) + " --headless --seed 3 --data-dir " +
                                                 (kOut / "data").string() + " --summary " + summary.string() + replay +
                                                 " " + args + " 2>&1",
                                             &out);
  EXPECT_EQ(status, 0) << out;
  std::ifstream in(summary);
  std::stringstream text;
  text << in.rdbuf();
  const Json j = Json::parse(text.str(), nullptr, false);
  EXPECT_TRUE(j.is_object()) << out;
  return j.is_object() ? j : Json::object();
}

TEST(MenuRun, FreshStoreToMissionOneAndBackThenFreeSailingFromTheHomePort) {
  std::filesystem::remove_all(kOut);
  std::filesystem::create_directories(kOut);

  const Json opened = RunMenu("opened", "", "--frames 120");
  EXPECT_EQ(opened["scene"], "MenuScene");
  EXPECT_EQ(opened["menu"], "News");  // once per installation
  EXPECT_EQ(opened["selectedMission"], 1);
  EXPECT_EQ(opened["unlockedMission"], 1);
  EXPECT_EQ(opened["menuFocus"], "Close");
  EXPECT_EQ(opened["errors"], 0);

  // Enter on the news window's button, then Enter on Play; the autopilot sails.
  const Json sailed = RunMenu("mission1",
                          "30 key down Return\n31 key up Return\n40 key down Return\n41 key up Return\n40000 end\n",
                          "--autopilot --seconds 1300");
  EXPECT_EQ(sailed["scene"], "GameScene");
  EXPECT_EQ(sailed["mission"], 1);
  EXPECT_EQ(sailed["result"], "completed");

  const Json back = RunMenu("back", "", "--frames 120");
  EXPECT_EQ(back["menu"], "Main");  // no news again; two missions: no rate window
  EXPECT_EQ(back["unlockedMission"], 2);
  EXPECT_EQ(back["selectedMission"], 2);
  EXPECT_EQ(back["selectedVessel"], "greyhond");
  EXPECT_EQ(back["selectedVesselXp"], 100);
  EXPECT_EQ(back["menuFocus"], "Play");

  // Up to the top row, left twice to the mode switch, Enter; a click on the home
  // port's dot; a click on Set Sail.
  const Json free = RunMenu("free",
                        "30 key down UpArrow\n31 key up UpArrow\n34 key down LeftArrow\n35 key up LeftArrow\n"
                        "38 key down LeftArrow\n39 key up LeftArrow\n42 key down Return\n43 key up Return\n"
                        "60 mouse 981 534 0 0\n61 button down 0\n62 button up 0\n"
                        "80 mouse 1126 55 0 0\n81 button down 0\n82 button up 0\n330 end\n",
                        "");
  EXPECT_EQ(free["scene"], "GameScene");
  EXPECT_EQ(free["menuGameMode"], "free sailing");
  EXPECT_EQ(free["selectedPort"], "Default_Europe");
  EXPECT_TRUE(free["mission"].is_null());
  ASSERT_TRUE(free["position"].is_array());
  EXPECT_NEAR(free["position"][0].get<double>(), 77500, 900);  // at a berth of the home port
  EXPECT_NEAR(free["position"][2].get<double>(), 76000, 900);
}

}  // namespace
}  // namespace bm
