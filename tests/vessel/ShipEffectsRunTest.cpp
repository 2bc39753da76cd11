#include <gtest/gtest.h>

#include "support/RunSummary.h"

namespace {

using Json = nlohmann::json;

// The program's own run: free sailing from the berth, out under way for a minute.
// The ship's effects are simulated headless and counted by their template names.
TEST(ShipEffectsRun, AHeadlessRunUnderWayCountsTheWakeSmokeAndSpray) {
  const Json s = bm::testing::RunForSummary(
      "", "--headless --seed 3 --free-sailing Default_Europe --weather SUNNY --hour 12 --under-way --seconds 60",
      "vessel", "effects-under-way");
  ASSERT_TRUE(s.is_object());
  ASSERT_GT(s["speedKnots"].get<double>(), 5);
  const Json& p = s["particles"];
  ASSERT_TRUE(p.is_object());
  EXPECT_GT(p.value("Wake", 0), 0) << p.dump();
  EXPECT_GT(p.value("HullWake", 0), 0) << p.dump();
  EXPECT_GT(p.value("Smoke", 0), 0) << p.dump();
  EXPECT_TRUE(p.contains("BowSpray")) << p.dump();
  EXPECT_EQ(p.value("SinkFoam", 0), 0) << p.dump();
}

}  // namespace
