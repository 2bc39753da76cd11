// The HUD's readouts in the run summary of the real program, run headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Fields.h"
#include "support/RunCommand.h"

namespace bm {
namespace {

// Runs the program once and returns the summary it wrote. `name` keys both the summary file and
// the data directory, so runs with different names share no saved state. Its checks are EXPECTs,
// so a failed run still returns a value.
Json SummaryOf(const std::string& args, const std::string& name) {
  const auto dir = std::filesystem::path(BM_TEST_BINARY_DIR) / "hud-summary";
  std::filesystem::create_directories(dir);
  const auto file = dir / (name + ".json");
  // Without this, a run that writes no summary could pass on the file of an earlier one.
  std::filesystem::remove(file);
  std::string out;
  const std::string command = std::string(BM_BRINMOOR_EXE) + " " + args + " --data-dir " +
                              (dir / (name + "-data")).string() + " --summary " + file.string() + " 2>&1";
  EXPECT_EQ(bm::testing::RunCommand(command, &out), 0) << out;
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, a missing, empty or broken file gives a discarded value instead of a
  // throw.
  Json j = Json::parse(text.str(), nullptr, false);
  EXPECT_FALSE(j.is_discarded()) << out;
  return j;
}

TEST(HudSummary, ReadoutsOfAShipUnderWayAndOfOneThatHasJustStarted) {
  const Json under = SummaryOf("--headless --seed 3 --free-sailing Ocean_Europe --under-way --seconds 40", "under-way");
  // Stops before the lookups by key, which need an object.
  ASSERT_TRUE(under.is_object());
  EXPECT_EQ(under["timeScale"], 1.0);
  EXPECT_EQ(under["thrustLevel"], 2);  // the lever shows full ahead
  EXPECT_EQ(under["anchorState"], "up");
  ASSERT_TRUE(under["speedText"].is_string());
  EXPECT_NE(under["speedText"], "0.0 kn");
  EXPECT_TRUE(under["speedText"].get<std::string>().ends_with(" kn"));

  const Json start = SummaryOf("--headless --seed 3 --free-sailing Default_Europe --frames 30", "start");
  EXPECT_EQ(start["anchorState"], "raising");  // the ring's 5 s have not run yet
  EXPECT_EQ(start["thrustLevel"], 0);
  EXPECT_EQ(start["speedText"], "0.0 kn");
}

}  // namespace
}  // namespace bm
