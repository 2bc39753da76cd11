// The program's traffic flags as a player gives them: --traffic sets how many ships
// the spawner keeps around the player's ship, --no-route-traffic leaves the fixed
// routes without their ferries, coasters and airplanes (14 in the world). A headless
// run prints how fast it went.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RunCommand.h"
#include "support/RunSummary.h"

namespace bm {
namespace {

TEST(TrafficFlags, TheSpawnerKeepsTheShipsAskedForAndTheRoutesMayStayEmpty) {
  struct Case {
    std::string flags;
    int traffic;  // ships alive at the end, route ships included
  };
  const std::vector<Case> cases = {
      {"--traffic 0 --no-route-traffic", 0},
      {"--traffic 3 --no-route-traffic", 3},
      {"--traffic 3", 3 + 14},
      {"", 10 + 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    const auto s = bm::testing::RunForSummary(
        "", "--headless --seed 2 --free-sailing Ocean_Europe --under-way --seconds 20 " + c.flags, "traffic-flags",
        "run" + std::to_string(&c - cases.data()));
    ASSERT_TRUE(s.is_object());
    EXPECT_EQ(s["traffic"], c.traffic);
    EXPECT_EQ(s["trafficStuck"], 0);
    EXPECT_EQ(s["errors"], 0);
  }
}

TEST(TrafficFlags, AHeadlessRunSaysHowFastItWent) {
  std::string out;
  ASSERT_EQ(bm::testing::RunCommand(std::string(BM_BRINMOOR_EXE) +
                                        " --headless --seed 2 --free-sailing Ocean_Europe --seconds 5 --traffic 1"
                                        " --data-dir " + BM_TEST_BINARY_DIR + "/traffic-flags/speed-data 2>&1",
                                    &out),
            0)
      << out;
  EXPECT_NE(out.find("brinmoor: 5.00 s of game time in "), std::string::npos) << out;
  EXPECT_NE(out.find("x real time), "), std::string::npos) << out;
}

}  // namespace
}  // namespace bm
