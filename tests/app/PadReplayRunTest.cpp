// A player with a gamepad in a real window: the game attaches SDL's virtual game
// controller and holds it as a script says, so the pad reaches the HUD through
// the window's own game-controller path. Anchor down and up again, ahead, helm,
// stop, the next camera, the chart, and pause, each checked in the run summary.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/Fields.h"
#include "platform/math/Math.h"
#include "support/RunCommand.h"
#include "support/RunSummary.h"

namespace bm {
namespace {

const std::filesystem::path kOut = std::filesystem::path(BM_TEST_BINARY_DIR) / "pad-replay-run";
const std::string kVoyage = "--free-sailing Ocean_Europe --seed 5 --hour 12 --weather SUNNY";

TEST(PadReplayRun, AVirtualGamepadInAWindowSailsTheShipThroughTheHud) {
  if (std::getenv("BM_SKIP_GL_TESTS")) GTEST_SKIP() << "no OpenGL 3.3 context (BM_SKIP_GL_TESTS is set)";
  std::filesystem::create_directories(kOut);
  const auto script = kOut / "pad.txt";
  std::ofstream(script) << "# brinmoor input: a gamepad alone\n"
                           "200 pad down Y\n203 pad up Y\n"            // anchor down (5 s)
                           "380 pad down Y\n383 pad up Y\n"            // and up again
                           "550 axis TriggerRight 1\n554 axis TriggerRight 0\n"
                           "560 axis TriggerRight 1\n564 axis TriggerRight 0\n"  // full ahead
                           "900 axis LeftX 0.8\n1000 axis LeftX 0\n"    // helm to starboard
                           "1010 pad down B\n1013 pad up B\n"          // stop
                           "1030 pad down RightStick\n1033 pad up RightStick\n"  // next camera
                           "1100 pad down Back\n1103 pad up Back\n"    // the chart
                           "1140 pad down Back\n1143 pad up Back\n"
                           "1170 pad down Start\n1173 pad up Start\n"  // pause
                           "1200 end\n";
  const Json start = bm::testing::RunForSummary("", "--headless --frames 30 " + kVoyage, "pad-replay-run", "start");
  const Json run = bm::testing::RunForSummary(
      "SDL_VIDEODRIVER=offscreen", "--window 640x360 --pad-replay " + script.string() + " " + kVoyage,
      "pad-replay-run", "window");
  ASSERT_TRUE(start.is_object() && run.is_object());
  EXPECT_EQ(run["frames"], 1200) << "the script's end";
  const Json& tally = run["hudTally"];
  EXPECT_EQ(tally["anchorPresses"], 2) << run.dump();
  EXPECT_EQ(run["anchorState"], "up");
  EXPECT_EQ(run["thrust"], "OFF") << "stopped";
  const Vec3 from(start["position"][0].get<float>(), 0, start["position"][2].get<float>());
  const Vec3 to(run["position"][0].get<float>(), 0, run["position"][2].get<float>());
  EXPECT_GT(glm::distance(from, to), 50.0f) << "under way";
  EXPECT_GT(std::fabs(DeltaAngle(start["heading"].get<float>(), run["heading"].get<float>())), 3.0f) << "steered";
  EXPECT_EQ(run["cameraText"], "02");
  EXPECT_EQ(tally["cameraChanges"], 1);
  EXPECT_EQ(tally["mapOpened"], 1);
  EXPECT_EQ(tally["pauseOpened"], 1);
  EXPECT_EQ(run["hudWindow"], "Pause");
  EXPECT_EQ(run["timeScale"], 0.0);
}

TEST(PadReplayRun, NeedsAWindow) {
  std::string out;
  EXPECT_EQ(bm::testing::RunCommand(std::string(BM_BRINMOOR_EXE) + " --headless --pad-replay x.txt 2>&1", &out), 2);
  EXPECT_NE(out.find("--pad-replay plays a gamepad through the window's controllers"), std::string::npos) << out;
}

}  // namespace
}  // namespace bm
