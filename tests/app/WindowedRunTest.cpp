// A windowed run of a set number of frames is the headless run of those frames:
// the drawing does not move the simulation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Fields.h"
#include "support/RunCommand.h"
#include "support/RunSummary.h"

namespace bm {
namespace {


Json SummaryOf(const std::string& env, const std::string& args, const std::string& name) {
  return bm::testing::RunForSummary(env, args, "windowed-run", name);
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
