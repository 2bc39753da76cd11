// The numbered-mission runtime on the shipped missions: start, markers, timed
// waypoints, hand-overs, triggers, the prop ship's orientation and the end.
#include <gtest/gtest.h>

#include "menu/RewardManager.h"
#include "missions/MissionFixture.h"
#include "missions/MissionRules.h"
#include "weather/WeatherSystem.h"

using namespace bm;
using bm::test::MissionFixture;

namespace {

using MissionRuntime = MissionFixture;

TEST_F(MissionRuntime, StartsWithItsWeatherAndHourAndTheShipOnTheFirstWaypoint) {
  BootMission(8, "isar_way");  // "Storm Passage"
  ASSERT_TRUE(WeatherSystem::instance);
  EXPECT_EQ(WeatherSystem::instance->weather, WeatherSystem::Weather::STORMY);
  EXPECT_FLOAT_EQ(WeatherSystem::instance->GetTime(), 17);
  const Vec3 start = mission->listWaypoints[0].transform->position();
  const Vec3 ship = ShipController::instance->transform().position();
  EXPECT_NEAR(ship.x, start.x, 0.5f);
  EXPECT_NEAR(ship.z, start.z, 0.5f);
  // Starting inside waypoint 0, the ship has completed it: waypoint 1 is due.
  EXPECT_EQ(mission->shownWaypoint(), 1);
  EXPECT_EQ(HudManager::instance->textInfo.text, mission->listWaypoints[0].text);
  // The marker stands at the negated position of the due waypoint.
  const Vec3 due = mission->listWaypoints[1].transform->position();
  EXPECT_FLOAT_EQ(Marker("_WaypointPosX"), -due.x);
  EXPECT_FLOAT_EQ(Marker("_WaypointPosZ"), -due.z);
  EXPECT_FLOAT_EQ(Marker("_ShowWaypoint"), 1);
  EXPECT_FLOAT_EQ(Fill(), 1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(TriggerEnabled(i), i == 1) << i;
}

TEST_F(MissionRuntime, ATimedWaypointResumesItsCountAfterTheShipLeftAndCameBack) {
  BootMission(3, "derom");  // waypoint 1 is timed
  ShipAway();
  ASSERT_EQ(mission->shownWaypoint(), 1);
  mission->WaypointEnter(1);
  Seconds(4);
  mission->WaypointExit(1);
  EXPECT_NEAR(Fill(), 0.6f, 0.01f);
  Seconds(3);  // outside: the fill waits
  EXPECT_NEAR(Fill(), 0.6f, 0.01f);
  mission->WaypointEnter(1);
  Seconds(5.8f);
  EXPECT_EQ(mission->shownWaypoint(), 1);
  Seconds(0.4f);
  EXPECT_EQ(mission->shownWaypoint(), 2);
  EXPECT_FLOAT_EQ(Fill(), 1);  // the next marker is full
}

TEST_F(MissionRuntime, AHullWithSeveralCollidersCountsOnceAndPausesOnlyWhenTheLastHasLeft) {
  BootMission(3, "derom");
  ShipAway();
  // Two colliders enter: one count, still ten seconds from full.
  mission->WaypointEnter(1);
  mission->WaypointEnter(1);
  Seconds(3);
  EXPECT_NEAR(Fill(), 0.7f, 0.01f);
  mission->WaypointExit(1);  // one collider out, the hull still inside
  Seconds(3);
  EXPECT_NEAR(Fill(), 0.4f, 0.01f);
  // An exit report from another waypoint stops nothing.
  mission->WaypointExit(2);
  Seconds(1);
  EXPECT_NEAR(Fill(), 0.3f, 0.01f);
  mission->WaypointExit(1);
  Seconds(2);
  EXPECT_NEAR(Fill(), 0.3f, 0.01f);
  EXPECT_FALSE(mission->isCountingFill);
  // Completed, the next timed waypoint starts full and no leftover count runs it down.
  mission->WaypointEnter(1);
  Seconds(3.2f);
  ASSERT_EQ(mission->shownWaypoint(), 2);
  Seconds(2);
  EXPECT_FLOAT_EQ(Fill(), 1);
}

TEST_F(MissionRuntime, ATimedWaypointWhoseFillIsEmptyCompletesOnEntry) {
  BootMission(3, "derom");
  ShipAway();
  OceanManagerNew::instance->mat->SetFloat("_WaypointFill", 0);
  mission->WaypointEnter(1);
  EXPECT_EQ(mission->shownWaypoint(), 2);
  EXPECT_FALSE(mission->isCountingFill);
}

TEST_F(MissionRuntime, AHandedOverWaypointWithoutSubscriberChangesNothing) {
  BootMission(1, "greyhond");  // waypoint 0 waits for the tutorial
  ASSERT_EQ(MissionManagerNew::onWaypointEnter.SubscriberCount(), 0);
  mission->WaypointEnter(0);
  EXPECT_EQ(mission->shownWaypoint(), 0);
  // The tutorial's call starts the mission proper.
  mission->ProcessWaypointEnter(0);
  EXPECT_EQ(mission->shownWaypoint(), 1);
  EXPECT_EQ(HudManager::instance->textInfo.text, "Steer along the quay towards the harbour mouth.");
}

TEST_F(MissionRuntime, EnableTriggerLeavesExactlyTheDueWaypointAndPastTheListNone) {
  BootMission(2, "greyhond");
  const int n = static_cast<int>(mission->listWaypoints.size());
  mission->EnableTrigger(3);
  for (int i = 0; i < n; ++i) EXPECT_EQ(TriggerEnabled(i), i == 3) << i;
  mission->EnableTrigger(999);
  for (int i = 0; i < n; ++i) EXPECT_FALSE(TriggerEnabled(i)) << i;
}

TEST_F(MissionRuntime, TheLastWaypointEndsTheMissionOnceAndQueuesItsRewardOnce) {
  BootMission(10, "aa_veta");  // rewards "hadri"
  ShipAway();
  const int last = static_cast<int>(mission->listWaypoints.size()) - 1;
  mission->ProcessWaypointEnter(last);
  mission->WaypointEnter(last);  // a second hull collider, or the ship back within the 5 s
  mission->ProcessWaypointEnter(last);
  EXPECT_TRUE(mission->completed());
  ASSERT_EQ(Count<RewardManager>(), 1);
  ASSERT_EQ(RewardManager::instance->listReward.size(), 1u);
  EXPECT_EQ(RewardManager::instance->listReward[0].id, "hadri");
  EXPECT_TRUE(RewardManager::instance->gameObject().survivesSceneChange());
  for (int i = 0; i <= last; ++i) EXPECT_FALSE(TriggerEnabled(i));
  EXPECT_EQ(ShipController::instance->ship->thrust, Ship::Thrust::OFF);
  Seconds(4.9f);
  EXPECT_FALSE(HudManager::instance->EndMissionObj->activeSelf());
  Seconds(0.2f);
  EXPECT_TRUE(HudManager::instance->EndMissionObj->activeSelf());
}

TEST_F(MissionRuntime, AMissionWithoutRewardQueuesNone) {
  BootMission(2, "greyhond");
  ShipAway();
  mission->ProcessWaypointEnter(static_cast<int>(mission->listWaypoints.size()) - 1);
  EXPECT_TRUE(mission->completed());
  EXPECT_EQ(Count<RewardManager>(), 0);
}

TEST_F(MissionRuntime, AOneWaypointMissionEndsWhenItsOnlyWaypointIsCompleted) {
  BootMission(2, "greyhond");
  CreateMission(R"({"name": "Single", "components": [{"type": "MissionManagerNew", "hour": 9,
      "listWaypoints": [{"transform": "#Only", "text": ""}]}],
    "children": [{"name": "Only", "tag": "Waypoint", "position": [70000, 0, 60000],
      "components": [{"type": "BoxCollider", "isTrigger": true, "size": [60, 40, 60]}]}]})");
  const Vec3 ship = ShipController::instance->transform().position();
  EXPECT_NEAR(ship.x, 70000, 0.5f);
  EXPECT_NEAR(ship.z, 60000, 0.5f);
  Frames(3);
  EXPECT_TRUE(mission->completed());
}

// The prop ship: Euler distances from the target at the 10-degree threshold, and
// angles either side of 0/360 that lie close to it.
TEST_F(MissionRuntime, ThePropShipMustLieWithinTenDegreesOfItsTargetForTheLastWaypointToComplete) {
  struct Case {
    Vec3 euler;
    bool completes;
  };
  const Case cases[] = {
      {{0, 12, 0}, false}, {{0, 9, 0}, true}, {{0, 358, 0}, true}, {{359.5f, 2, 0}, true}, {{0, 348, 0}, false},
      {{0, 180, 0}, false}};
  BootMission(6, "derom");  // the prop ship must head north (0)
  ShipAway();
  for (const Case& c : cases) {
    Recreate(6);
    PropShipController* prop = mission->propShipController.get();
    ASSERT_TRUE(prop);
    prop->transform().SetRotation(Euler(c.euler));
    const int last = static_cast<int>(mission->listWaypoints.size()) - 1;
    mission->ProcessWaypointEnter(last);
    EXPECT_EQ(mission->completed(), c.completes) << c.euler.x << " " << c.euler.y;
    EXPECT_EQ(prop->thrustMin, c.completes);
    EXPECT_EQ(static_cast<bool>(mission->propShipController), !c.completes);
    if (!c.completes) {
      // Turned into place, the next entry of the last waypoint ends the mission.
      prop->transform().SetRotation(Euler(0, 3, 0));
      mission->WaypointEnter(last);
      EXPECT_TRUE(mission->completed());
    }
  }
}

TEST_F(MissionRuntime, TheHudIconFloatsHighAndOpaqueBeyond250mAndSettlesHalfClearWithin) {
  BootMission(2, "greyhond");
  ShipAway();
  const Vec3 ship = ShipController::instance->transform().position();
  for (float d : {260.0f, 240.0f}) {
    mission->currentWaypointPos = ship + Vec3(d, 0, 0);
    Seconds(3);
    const bool near = d <= 250;
    EXPECT_FLOAT_EQ(HudManager::instance->waypointImg.color.w, near ? 0.5f : 1.0f) << d;
    EXPECT_NEAR(HudManager::instance->waypointPos.y, near ? 0.0f : 100.0f, 0.5f) << d;
    EXPECT_FLOAT_EQ(HudManager::instance->waypointPos.x, ship.x + d);
  }
}

TEST(MissionRules, FillAndOrientationRules) {
  EXPECT_FLOAT_EQ(MissionRules::FillStep(1, 0, 1.0f / 30), 1 - 0.1f / 30);
  EXPECT_FLOAT_EQ(MissionRules::FillStep(0.001f, 0, 1), 0);  // no overshoot
  EXPECT_FLOAT_EQ(MissionRules::FillFromTime(15, 20), 0.25f);
  EXPECT_FLOAT_EQ(MissionRules::FillFromTime(21, 20), 0);  // clamped
  EXPECT_FLOAT_EQ(MissionRules::FillFromTime(3, 0), 0);    // nothing to wait for
  EXPECT_NEAR(MissionRules::RotationError({0, 358, 0}, {0, 0, 0}), 2, 1e-4f);
  EXPECT_NEAR(MissionRules::RotationError({359.5f, 0, 0}, {0, 0, 0}), 0.5f, 1e-4f);
  EXPECT_NEAR(MissionRules::RotationError({0, 12, 0}, {0, 0, 0}), 12, 1e-4f);
  EXPECT_NEAR(MissionRules::RotationError({3, 4, 0}, {0, 0, 0}), 5, 1e-4f);
}

}  // namespace
