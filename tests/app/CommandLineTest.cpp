/*
 * Feeds argument lists straight to ParseCommandLine and reads back one result: an empty error
 * means the options can be checked, any other text means the list was refused. No program is
 * started.
 */
#include <gtest/gtest.h>

#include <optional>

#include "app/CommandLine.h"

using namespace bm;

TEST(CommandLine, ReadsEveryFlagInBothSpellings) {
  auto p = ParseCommandLine({"--headless", "--scene", "GameScene", "--frames=90", "--seed", "7", "--data-dir", "d",
                             "--seconds", "2.5"});
  ASSERT_EQ(p.error, "");
  EXPECT_TRUE(p.options.headless);
  EXPECT_EQ(p.options.scene, "GameScene");
  EXPECT_EQ(p.options.frames, 90);
  EXPECT_EQ(p.options.seed, 7u);
  EXPECT_EQ(p.options.dataDir, "d");
  EXPECT_DOUBLE_EQ(*p.options.seconds, 2.5);
}

TEST(CommandLine, RejectsUnknownAndMalformedArguments) {
  // A value can be missing, not a number, out of range or given to a bare switch. For --traffic,
  // 51 and -1 are refused; the seed 99999999999 does not fit in 32 bits.
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"}, {"--frames"}, {"--frames", "ten"}, {"--frames", "-3"}, {"--seconds", "nan"},
      {"--seed", "-1"}, {"--seed", "99999999999"}, {"--headless=yes"}, {"--scene", ""}, {"stray"},
      {"--traffic", "51"}, {"--traffic", "-1"}, {"--traffic", "some"}, {"--no-route-traffic=yes"},
  };
  for (const auto& args : bad) EXPECT_NE(ParseCommandLine(args).error, "") << args[0];
}

TEST(CommandLine, SummaryTakesAFileOrGoesToStandardOutput) {
  struct Case {
    std::vector<std::string> args;
    std::optional<std::string> summary;
    bool headless;
  };
  // No value means no summary was asked for, and an empty one means standard output. In "--summary
  // --headless" the second flag must not be swallowed as a file name, so headless has to come out
  // true.
  const std::vector<Case> cases = {
      {{"--headless"}, std::nullopt, true},
      {{"--summary"}, "", false},
      {{"--summary", "--headless"}, "", true},
      {{"--headless", "--summary"}, "", true},
      {{"--summary", "run.json", "--headless"}, "run.json", true},
      {{"--summary=run.json"}, "run.json", false},
      {{"--summary="}, "", false},
  };
  for (const Case& c : cases) {
    auto p = ParseCommandLine(c.args);
    ASSERT_EQ(p.error, "") << c.args[0];
    EXPECT_EQ(p.options.summary, c.summary) << c.args[0] << " (" << c.args.size() << " arguments)";
    EXPECT_EQ(p.options.headless, c.headless) << c.args[0];
  }
}
