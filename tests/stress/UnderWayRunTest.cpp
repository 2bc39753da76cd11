// Many runs of the real program: labelled slow with the rest of this folder.
// Leaving harbour as the player does with --under-way: the anchor comes up and the
// lever goes to full ahead the moment the game is set up, with no hand on the helm.
// From every port the pilot boat (at full speed within a minute) sails out along the
// berth row and keeps going, and the liner at the special berth gathers way without
// touching anything: nothing of the harbour stands in the way. (That the water ahead
// of every berth is open for the largest hull is checked on the world data, in
// tests/world/WorldDataTest.cpp.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Fields.h"
#include "support/RunSummary.h"
#include "support/WorldPorts.h"

namespace bm {
namespace {

TEST(UnderWayRun, FromEveryPortTheShipGoingAheadOffHerBerthSailsOutClear) {
  const std::vector<std::string> ids = bm::testing::PortIds();
  ASSERT_GE(ids.size(), 14u);
  for (const std::string& id : ids)
    for (const char* vessel : {"greyhond", "rms_tatinic"}) {
      SCOPED_TRACE(id + " " + vessel);
      const Json s = bm::testing::RunForSummary(
          "", "--headless --seed 1 --free-sailing " + id + " --vessel " + vessel + " --under-way --seconds 60",
          "under-way", id + "-" + vessel);
      ASSERT_TRUE(s.is_object());
      EXPECT_EQ(s["vessel"], vessel);
      EXPECT_EQ(s["hull"], 100.0) << "struck the harbour";
      EXPECT_EQ(s["thrust"], "MAX");
      if (s["vessel"] == "greyhond") {
        EXPECT_GT(s["speedKnots"].get<double>(), 15) << "stopped";
      }
      EXPECT_EQ(s["errors"], 0);
    }
}

}  // namespace
}  // namespace bm
