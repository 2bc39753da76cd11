#include <gtest/gtest.h>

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
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"}, {"--frames"}, {"--frames", "ten"}, {"--frames", "-3"}, {"--seconds", "nan"},
      {"--seed", "-1"}, {"--seed", "99999999999"}, {"--headless=yes"}, {"--scene", ""}, {"stray"},
  };
  for (const auto& args : bad) EXPECT_NE(ParseCommandLine(args).error, "") << args[0];
}
