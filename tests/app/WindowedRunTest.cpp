// A windowed run of a set number of frames is the headless run of those frames:
// the drawing does not move the simulation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Fields.h"
#include "support/RunCommand.h"

namespace bm {
namespace {

const std::filesystem::path kOut = std::filesystem::path(BM_TEST_BINARY_DIR) / "windowed-run";

Json SummaryOf(const std::string& env, const std::string& args, const std::string& name) {
  std::filesystem::create_directories(kOut);
  std::string out;
  const int status = bm::testing::RunCommand(env + " " + BM_BRINMOOR_EXE + " " + args + " --data-dir " +
                                                 (kOut / (name + "-data")).string() + " --summary 2>&1",
                                             &out);
  EXPECT_EQ(status, 0) << out;
  const auto line = out.rfind("\n{");
  if (line == std::string::npos) {
    ADD_FAILURE() << "no summary: " << out;
    return Json();
  }
  return Json::parse(out.substr(line + 1), nullptr, false);
}

TEST(WindowedRun, OneHundredFiftyFramesInAWindowEndWhereTheHeadlessRunEnds) {
  if (std::getenv("BM_SKIP_GL_TESTS")) GTEST_SKIP() << "no OpenGL 3.3 context (BM_SKIP_GL_TESTS is set)";
  const std::string run = "--frames 150 --seed 7 --free-sailing Default_Europe --vessel derom";
  const Json headless = SummaryOf("", "--headless " + run, "headless");
  const Json window = SummaryOf("SDL_VIDEODRIVER=offscreen", run, "window");
  ASSERT_TRUE(headless.is_object() && window.is_object());
  EXPECT_EQ(window["frames"], 150);
  EXPECT_EQ(window["vessel"], "derom");
  EXPECT_FALSE(window["setUpFrame"].is_null());
  EXPECT_EQ(window["setUpFrame"], headless["setUpFrame"]);
  EXPECT_EQ(window["hash"], headless["hash"]) << "window " << window.dump() << "\nheadless " << headless.dump();
  EXPECT_EQ(window["position"], headless["position"]);
}

}  // namespace
}  // namespace bm
