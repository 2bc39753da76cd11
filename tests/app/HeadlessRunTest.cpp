#include <gtest/gtest.h>

#include <string>

#include "support/RunCommand.h"

// The real program, run as a player's script would run it.
namespace {
int RunBrinmoor(const std::string& args, std::string* out = nullptr) {
  return bm::testing::RunCommand(std::string(BM_BRINMOOR_EXE) + " " + args + " 2>&1", out);
}
}  // namespace

TEST(HeadlessRun, RunsTheGameSceneForTheFramesAsked) {
  std::string out;
  EXPECT_EQ(RunBrinmoor("--headless --frames 45 --seed 3 --data-dir " + std::string(BM_TEST_BINARY_DIR) + "/headless-data", &out), 0);
  EXPECT_NE(out.find("ran 45 frames (1.50 s"), std::string::npos) << out;
}

TEST(HeadlessRun, BadArgumentsPrintUsageAndFail) {
  std::string out;
  EXPECT_EQ(RunBrinmoor("--frames lots", &out), 2);
  EXPECT_NE(out.find("Usage: brinmoor"), std::string::npos);
  EXPECT_EQ(RunBrinmoor("--headless --scene NoSuchScene --frames 1", &out), 1);
  EXPECT_NE(out.find("NoSuchScene"), std::string::npos);
}
