/*
 * Tries the sea trials from the bottom up: argument parsing, the fault checks on figures made by
 * hand, the `trial` command as a separate process, and RunSeaTrial called directly. A sea state is
 * loaded by name and handed to RunSeaTrial; the figures it returns go to VesselFaults, which
 * judges one ship, and to FleetFaults, which compares ships with each other. Both take a flag for
 * a calm sea, since rest pitch and roll are judged differently in a rough one. Figures made by
 * hand let each limit be tried from both sides without a simulation.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "app/TrialCommand.h"
#include "support/RunCommand.h"
#include "ocean/SeaStates.h"
#include "vessel/SeaTrialChecks.h"

using namespace bm;

namespace {

// The program's error stream is merged into `out` for tests that look for messages, or dropped
// when `out` must be pure JSON.
int RunTrial(const std::string& args, std::string* out, bool withErrors = true) {
  return bm::testing::RunCommand(std::string(BM_BRINMOOR_EXE) + " trial " + args + (withErrors ? " 2>&1" : " 2>/dev/null"),
                                 out);
}

TEST(TrialArgs, ReadsVesselSeaAndJsonAndRejectsTheRest) {
  TrialOptions o = ParseTrialArgs({"--vessel", "derom", "--sea=STORMY", "--json"});
  EXPECT_EQ(o.error, "");
  EXPECT_EQ(o.vessel, "derom");
  EXPECT_EQ(o.sea, "STORMY");
  EXPECT_TRUE(o.json);
  EXPECT_EQ(ParseTrialArgs({}).sea, "SUNNY");
  // In turn: a missing value, an empty one, an unknown sea, DEFAULT, which the trials do not
  // accept as a sea, a value given to a plain switch, and a bare word.
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
           {"--vessel"}, {"--vessel="}, {"--sea", "HURRICANE"}, {"--sea", "DEFAULT"}, {"--json=yes"}, {"derom"}})
    EXPECT_NE(ParseTrialArgs(bad).error, "") << bad[0];
}

TEST(TrialChecks, CalmSeasAndTheLimitsOfEachCheck) {
  // No sea state at all counts as calm.
  EXPECT_TRUE(IsCalm(nullptr));
  const auto sunny = LoadSeaState("SUNNY"), stormy = LoadSeaState("STORMY");
  ASSERT_TRUE(sunny && stormy);
  EXPECT_TRUE(IsCalm(&*sunny));
  EXPECT_FALSE(IsCalm(&*stormy));

  SeaTrialFigures f;
  f.vessel = "tug";
  f.length = 30;
  f.steadyAtMax = true;
  f.tacticalDiameter = 45;  // 1.5 L
  f.stopReach = 450;        // 15 L
  f.anchorDrift = 15;       // 0.5 L
  f.restPitchMax = 1.9f;
  // A stop within exactly 15 lengths and a drift of exactly 0.5 lengths still pass, so those
  // limits are inclusive.
  EXPECT_TRUE(VesselFaults(f, true).empty());
  // 1.9 passed for pitch and 2 fails for roll, in a calm sea only.
  f.restRollMax = 2;
  EXPECT_EQ(VesselFaults(f, true).size(), 1u);
  EXPECT_TRUE(VesselFaults(f, false).empty());  // heeling in a storm is no fault
  f.tacticalDiameter = 181;
  f.stopReach = 451;
  f.anchorDrift = 16;
  f.steadyAtMax = false;
  f.completed = false;
  // One fault for each of the five changes: 181 m is just over 6 lengths, 451 m just over 15, 16 m
  // just over 0.5, and the two flags. The roll of 2 adds none, as the sea is not calm.
  EXPECT_EQ(VesselFaults(f, false).size(), 5u);

  SeaTrialFigures big = f, small = f;
  big.vessel = "big", big.length = 200, big.timeTo180 = 100, big.tacticalDiameter = 600, big.stopTime = 900,
  big.stopReach = 2000;
  small.vessel = "small", small.length = 100, small.timeTo180 = 50, small.tacticalDiameter = 300,
  small.stopTime = 100, small.stopReach = 200;
  // Both copies still carry the faults set above, yet the result is empty: only the comparison
  // between ships counts here.
  EXPECT_TRUE(FleetFaults({big, small}, true).empty());
  small.stopTime = 900;  // as slow to stop as one twice its length
  // Equal times are enough for a fault: a ship twice as long must take longer to stop. For roll,
  // further down, equal figures pass.
  ASSERT_EQ(FleetFaults({big, small}, true).size(), 1u);
  EXPECT_NE(FleetFaults({big, small}, true)[0].find("stopping time"), std::string::npos);
  small.stopTime = 100;
  // Rolling more than the small hull is a fault in a rough sea only; as much is none.
  big.restRollMax = 3, small.restRollMax = 2.9f;
  EXPECT_TRUE(FleetFaults({big, small}, true).empty());
  ASSERT_EQ(FleetFaults({big, small}, false).size(), 1u);
  EXPECT_NE(FleetFaults({big, small}, false)[0].find("roll"), std::string::npos);
  small.restRollMax = 3;
  EXPECT_TRUE(FleetFaults({big, small}, false).empty());
  // 200 / 101 is about 1.98, below the ratio of 2 from which a pair is compared, so the equal
  // stopping times that failed before pass now.
  small.stopTime = 900, small.length = 101;  // less than half as long: not compared
  EXPECT_TRUE(FleetFaults({big, small}, false).empty());
}

TEST(TrialCommand, APilotBoatPassesItsTrialsAndPrintsThemAsJson) {
  std::string out;
  ASSERT_EQ(RunTrial("--vessel greyhond --sea SUNNY --json", &out, false), 0) << out;
  const auto doc = nlohmann::json::parse(out, nullptr, false);
  ASSERT_FALSE(doc.is_discarded()) << out;
  EXPECT_EQ(doc["sea"], "SUNNY");
  EXPECT_TRUE(doc["calm"].get<bool>());
  ASSERT_EQ(doc["vessels"].size(), 1u);
  const auto& v = doc["vessels"][0];
  EXPECT_EQ(v["vessel"], "greyhond");
  const float L = v["length_m"];
  EXPECT_FLOAT_EQ(v["tacticalDiameter_L"].get<float>(), v["tacticalDiameter_m"].get<float>() / L);
  // Full ahead: the engine's pull against the water drag, 22 / 3.8 / 0.495 m/s.
  EXPECT_NEAR(v["topSpeedMax_mps"].get<float>(), 22 / 3.8f / 0.495f, 0.1f);
  // A quarter of the pull gives a quarter of the speed, about 2.92 m/s against 11.70 at full
  // ahead.
  EXPECT_NEAR(v["topSpeedMin_mps"].get<float>(), 0.25f * 22 / 3.8f / 0.495f, 0.05f);
  // Speed is signed along the ship, so going astern reads below zero.
  EXPECT_LT(v["topSpeedBackward_mps"].get<float>(), 0);
  EXPECT_TRUE(v["faults"].empty()) << v["faults"].dump();
}

TEST(TrialCommand, TheTableNamesEveryVesselAskedForAndBadInputFailsClearly) {
  std::string out;
  EXPECT_EQ(RunTrial("--vessel serendipity --sea STORMY", &out), 0) << out;
  EXPECT_NE(out.find("STORMY (rough)"), std::string::npos) << out;
  EXPECT_NE(out.find("serendipity"), std::string::npos);
  // Unknown vessels and unknown seas both exit with 2, while asking for help is a success.
  EXPECT_EQ(RunTrial("--vessel no_such_ship", &out), 2);
  EXPECT_NE(out.find("unknown vessel \"no_such_ship\""), std::string::npos) << out;
  EXPECT_NE(out.find("greyhond"), std::string::npos);  // the known ids are listed
  EXPECT_EQ(RunTrial("--sea CALM", &out), 2);
  EXPECT_NE(out.find("unknown sea state \"CALM\""), std::string::npos) << out;
  EXPECT_EQ(RunTrial("--help", &out), 0);
  EXPECT_NE(out.find("usage: brinmoor trial"), std::string::npos);
}

}  // namespace

namespace {

// In a storm a small boat rides the slope of the waves and a large ship spans
// them: the pilot boat pitches and rolls more than the container ship, and far
// more than it does in a calm sea.
TEST(SeaTrial, InAStormTheSmallBoatPitchesAndRollsMoreThanTheLargeShip) {
  const auto stormy = LoadSeaState("STORMY"), sunny = LoadSeaState("SUNNY");
  ASSERT_TRUE(stormy && sunny);
  std::string error;
  const auto boat = RunSeaTrial("greyhond", stormy, error);
  const auto ship = RunSeaTrial("emma_jearsk", stormy, error);
  const auto calmBoat = RunSeaTrial("greyhond", sunny, error);
  ASSERT_TRUE(boat && ship && calmBoat) << error;
  EXPECT_GT(boat->restPitchMax, ship->restPitchMax);
  EXPECT_GT(boat->restRollMax, 2 * ship->restRollMax);
  EXPECT_GT(boat->restRollMax, 5 * calmBoat->restRollMax);
  EXPECT_TRUE(FleetFaults({*boat, *ship}, false).empty());
  EXPECT_TRUE(VesselFaults(*boat, false).empty() && VesselFaults(*ship, false).empty());
}

TEST(SeaTrial, RunsRepeatExactly) {
  const auto sea = LoadSeaState("RAINY");
  std::string error;
  const auto a = RunSeaTrial("silver_lining", sea, error);
  const auto b = RunSeaTrial("silver_lining", sea, error);
  ASSERT_TRUE(a && b) << error;
  // Compared exactly, with no tolerance: state left over from the first run, or chance that is not
  // seeded alike, would show as a difference.
  EXPECT_EQ(a->restPitchMax, b->restPitchMax);
  EXPECT_EQ(a->tacticalDiameter, b->tacticalDiameter);
  EXPECT_EQ(a->stopReach, b->stopReach);
  EXPECT_EQ(a->anchorDrift, b->anchorDrift);
  // A failed run returns an empty optional and puts the reason, with the vessel's name, in
  // `error`.
  EXPECT_FALSE(RunSeaTrial("no_such_ship", sea, error));
  EXPECT_NE(error.find("no_such_ship"), std::string::npos);
}

}  // namespace
