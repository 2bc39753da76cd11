// The airdrop mission "Supplies from the Sky" (mission 4): the airplane over
// waypoint 1, the crate dropped at the next waypoint, no entry until it floats,
// the pick-up, and the airplane sent away after the last crate.
#include <gtest/gtest.h>

#include "missions/AirdropController.h"
#include "missions/MissionAirplaneDrop.h"
#include "missions/MissionFixture.h"
#include "missions/PropAirplaneController.h"
#include "platform/core/Resources.h"
#include "vessel/SimpleBouyancy.h"

using namespace bm;
using bm::test::MissionFixture;

namespace {

struct Airdrop : MissionFixture {
  MissionAirplaneDrop* script = nullptr;
  void SetUp() override {
    BootMission(4, "greyhond");
    ShipAway();
    script = mission->GetComponent<MissionAirplaneDrop>();
    ASSERT_TRUE(script);
  }
  Vec3 At(int i) const { return mission->listWaypoints[static_cast<size_t>(i)].transform->position(); }
  int EnabledTriggers() const {
    int n = 0;
    for (size_t i = 0; i < mission->listWaypoints.size(); ++i) n += TriggerEnabled(static_cast<int>(i));
    return n;
  }
  // Runs until a crate is out (false after `seconds`).
  bool UntilCrate(float seconds) {
    for (int f = 0; f < seconds * 30 && !script->dropedObj; ++f) Frames(1);
    return static_cast<bool>(script->dropedObj);
  }
};

TEST_F(Airdrop, TheAirplaneDropsACrateAtEachNextWaypointThatCanBeEnteredOnlyOnceItFloats) {
  mission->WaypointEnter(1);
  mission->WaypointEnter(1);  // a second report makes no second airplane
  ASSERT_EQ(Count<PropAirplaneController>(), 1);
  const Vec3 plane = script->airplaneTransform->position();
  EXPECT_FLOAT_EQ(plane.x, At(1).x);
  EXPECT_FLOAT_EQ(plane.y, 400);
  EXPECT_FLOAT_EQ(plane.z, At(1).z);
  EXPECT_EQ(PropAirplaneController::TargetPos, Vec3(At(2).x, 300, At(2).z));
  EXPECT_EQ(mission->shownWaypoint(), 2);
  EXPECT_EQ(EnabledTriggers(), 0);

  for (int crate = 2; crate < 5; ++crate) {
    const Vec3 target = PropAirplaneController::TargetPos;
    ASSERT_TRUE(UntilCrate(120)) << "crate " << crate;
    EXPECT_LT(glm::distance(script->dropedTransform->position(), target), 2.5f) << crate;
    // The icon follows the crate.
    Frames(1);
    EXPECT_EQ(mission->currentWaypointPos, script->dropedTransform->position());
    // The parachute opens two seconds after the drop and the crate comes down.
    auto* chute = script->dropedObj->GetComponent<AirdropController>();
    EXPECT_FALSE(chute->parachuteObj->activeSelf());
    Seconds(2.2f);
    EXPECT_TRUE(chute->parachuteObj->activeSelf());
    auto* floats = script->dropedObj->GetComponent<SimpleBouyancy>();
    while (!floats->onOcean) {
      ASSERT_EQ(EnabledTriggers(), 0) << "crate " << crate << " still falling";
      ASSERT_LT(engine.time(), 600.0) << "crate " << crate << " never landed";
      Frames(1);
    }
    Frames(1);
    // Down on the water, which the mission's weather moves (crests of several metres).
    const float water = OceanManagerNew::instance->GetHeightSimple(*script->dropedTransform).y;
    EXPECT_LT(script->dropedTransform->position().y, water + 5.0f);
    EXPECT_EQ(EnabledTriggers(), 1);
    EXPECT_TRUE(TriggerEnabled(crate));
    EXPECT_FLOAT_EQ(Marker("_ShowWaypoint"), 1);

    mission->WaypointEnter(crate);  // the pick-up
    Frames(1);
    EXPECT_FALSE(script->dropedObj);
    EXPECT_EQ(EnabledTriggers(), 0);
    if (crate < 4) {
      EXPECT_EQ(PropAirplaneController::TargetPos, Vec3(At(crate + 1).x, 300, At(crate + 1).z));
      EXPECT_EQ(mission->shownWaypoint(), crate + 1);
    }
  }
  // After the last crate the airplane leaves for good and drops nothing more.
  EXPECT_TRUE(mission->completed());
  EXPECT_TRUE(script->sentAway());
  EXPECT_GT(glm::distance(PropAirplaneController::TargetPos, At(4)), 100000.0f);
  EXPECT_FALSE(UntilCrate(60));
}

}  // namespace

namespace {

using AirdropRules = bm::test::MissionFixture;

TEST_F(AirdropRules, TheAirplaneBanksTheShortWayAcrossNorth) {
  BootMission(2, "greyhond");
  auto plane = Resources::LoadTemplate("Missions/Airplane");
  ASSERT_TRUE(plane);
  GameObject* go = Instantiate(*plane, Vec3(60000, 300, 60000), Euler(0, 359.9f, 0));
  auto* pilot = go->GetComponent<PropAirplaneController>();
  go->transform().SetRotation(Euler(0, 0.1f, 0));  // 0.2 degrees to starboard since the last frame
  PropAirplaneController::TargetPos = Vec3(60000, 300, 70000) + Vec3(20, 0, 0);
  Frames(1);
  EXPECT_LT(pilot->rotDir, 0);  // a small bank, not a full one the other way
  EXPECT_GT(pilot->rotDir, -0.01f);
}

TEST_F(AirdropRules, AnAirdropWithTooFewWaypointsSendsNoAirplane) {
  BootMission(2, "greyhond");
  ShipAway();
  CreateMission(R"({"name": "Short", "components": [{"type": "MissionManagerNew",
      "listWaypoints": [{"transform": "#A"}, {"transform": "#B", "autoChangeWaypoint": false}]},
      {"type": "MissionAirplaneDrop", "airplane": "Missions/Airplane", "drop": "Missions/Crate"}],
    "children": [{"name": "A", "tag": "Waypoint", "position": [60000, 0, 60000]},
                 {"name": "B", "tag": "Waypoint", "position": [60500, 0, 60000]}]})");
  mission->WaypointEnter(1);
  Frames(2);
  EXPECT_EQ(Count<PropAirplaneController>(), 0);
  EXPECT_TRUE(Logged("airdrop mission needs at least three waypoints, has 2"));
}

}  // namespace
