// Route missions and waypoint sequences in the game scene: the objectives they
// create, the time counted inside, the reports, the end, and jump travel.
#include <gtest/gtest.h>

#include "camera/FadeTransition.h"
#include "hud/IndicatorArrows.h"
#include "missions/MissionFixture.h"
#include "missions/MissionManager.h"
#include "missions/MissionManagerWaypoint.h"
#include "missions/MissionWaypoint.h"
#include "missions/MissionWaypointCustom.h"
#include "traffic/AIManager.h"
#include "traffic/PropShipController.h"

using namespace bm;

namespace {

struct Route : bm::test::MissionFixture {
  // The player's first solid box. The tests hand it to the trigger callbacks themselves, so an
  // objective counts her as inside while she really lies elsewhere.
  Collider* hull = nullptr;
  void SetUp() override {
    FreeSailing("Ocean_Europe", "greyhond");
    ASSERT_TRUE(Boot("MenuScene"));
    ASSERT_TRUE(Boot("GameScene"));
    for (BoxCollider* box : ShipController::instance->gameObject().GetComponentsInChildren<BoxCollider>())
      if (!box->isTrigger() && !hull) hull = box;
    ASSERT_TRUE(hull);
  }
  // Each template gets a name of its own from the counter. The frame run before returning lets a
  // route create its objectives, so `At` can find them straight afterwards.
  GameObject* Create(const std::string& json) {
    static int serial = 0;
    Template t("Test/Route" + std::to_string(++serial), "test", Json::parse(json));
    GameObject* go = Instantiate(t);
    Frames(1);
    return go;
  }
  // Objectives made by a route are reachable only by where they stand, so this returns the first
  // `T` within a centimetre of `p`, or null, which callers must check.
  template <class T>
  T* At(Vec3 p) {
    for (T* c : FindObjectsOfType<T>(true))
      if (glm::distance(c->transform().position(), p) < 0.01f) return c;
    return nullptr;
  }
  std::string Info() const { return HudManager::instance->textInfo.text; }
  bool Ended() const { return HudManager::instance->EndMissionObj->activeSelf(); }
};

// The same positions are written out in `RouteJson`, and `At` allows only a centimetre of
// difference, so change both together.
const Vec3 kStart(60000, 0, 60000), kOne(60500, 0, 60000), kTwo(61000, 0, 60400);

// `extra` lands inside the MissionManager object right after the waypoint array, so text passed
// there must begin with a comma to keep the JSON valid.
std::string RouteJson(const char* type, bool dock = false, const std::string& extra = "") {
  return std::string(R"({"name": "Route", "components": [{"type": "MissionManager", "missionType": ")") + type +
         R"(", "spawnDockWaypoint": )" + (dock ? "true" : "false") +
         R"(, "listWaypoints": [{"pos": [60000, 0, 60000]}, {"pos": [60500, 0, 60000]}, {"pos": [61000, 0, 60400]}])" +
         extra + "}]}";
}

TEST_F(Route, ACollectRouteCountsTheTimeInsideHidesItsCargoAndEndsAtTheDelivery) {
  Create(RouteJson("COLLECT"));
  auto* collect = At<MissionWaypoint>(kOne);
  auto* deliver = At<MissionWaypoint>(kTwo);
  ASSERT_TRUE(collect && deliver);
  EXPECT_EQ(collect->waypointType, MissionWaypoint::WaypointType::COLLECT);
  EXPECT_EQ(deliver->waypointType, MissionWaypoint::WaypointType::DELIVER);
  ASSERT_EQ(collect->listCollectObj.size(), 10u);
  const Vec3 ship = ShipController::instance->transform().position();
  EXPECT_NEAR(ship.x, kStart.x, 0.5f);
  ASSERT_TRUE(MissionManager::instance->indicatorArrows);
  EXPECT_EQ(MissionManager::instance->indicatorArrows->target, kOne);

  auto hidden = [&] {
    int n = 0;
    for (auto& o : collect->listCollectObj) n += !o->activeSelf();
    return n;
  };
  collect->OnTriggerEnter(*hull);
  Seconds(3.5f);  // one object a second (20 s / (10 + 10))
  EXPECT_EQ(hidden(), 3);
  // Leaving pauses the count without resetting it: the two seconds outside hide nothing, and the
  // next visit goes on from 3.5 s.
  collect->OnTriggerExit(*hull);
  Seconds(2);
  EXPECT_EQ(hidden(), 3);
  collect->OnTriggerEnter(*hull);
  // 3.5 + 7.5 makes 11 s inside. All ten objects are gone after ten of them, but the objective
  // needs the full 20 s, so hidden cargo alone does not mean completed.
  Seconds(7.5f);
  EXPECT_EQ(hidden(), 10);
  EXPECT_FALSE(collect->stepCompleted);
  // 11 + 9.2 = 20.2 s, just past the 20 s needed.
  Seconds(9.2f);
  EXPECT_TRUE(collect->stepCompleted);
  EXPECT_EQ(Info(), "Great! Now go to the next objective!");
  EXPECT_EQ(MissionManager::instance->indicatorArrows->target, kTwo);

  // The delivery has no time to count: the entry itself finishes the route, before another frame
  // runs.
  deliver->OnTriggerEnter(*hull);
  EXPECT_TRUE(MissionManager::instance->finished());
  deliver->OnTriggerEnter(*hull);  // a delivery reports on every entry: the route has ended
  EXPECT_EQ(MissionManager::instance->indexWaypoint, 2);
  Seconds(5.2f);
  EXPECT_TRUE(Ended());
}

TEST_F(Route, ADeliveryToADockingWaypointEndsOnTheFirstRestInside) {
  Create(R"({"name": "Route", "components": [{"type": "MissionManager", "missionType": "DELIVER",
      "spawnDockWaypoint": true, "listWaypoints": [{"pos": [60000, 0, 60000]}, {"pos": [60500, 0, 60000]}]}]})");
  auto* dock = At<MissionWaypointCustom>(kOne);
  ASSERT_TRUE(dock);
  EXPECT_TRUE(dock->isDockingWaypoint);
  // The report only notes that the hull is inside; docking is decided in the next frame, which is
  // why the route is still unfinished on the following line.
  dock->OnTriggerStay(*hull);
  EXPECT_FALSE(MissionManager::instance->finished());
  Frames(1);
  EXPECT_TRUE(dock->onDock);
  EXPECT_TRUE(MissionManager::instance->finished());
  dock->OnTriggerStay(*hull);
  Frames(1);
  EXPECT_FALSE(dock->triggerStay);  // docked once, for good
}

TEST_F(Route, ARescueCountsOverVisitsAndItsRaftSinksOnlyWithinFourHundredMetres) {
  Create(RouteJson("RESCUE"));
  auto* rescue = At<MissionWaypoint>(kOne);
  ASSERT_TRUE(rescue && rescue->rescueTransform);
  // The marker's fill runs from 1 to 0 over 20 s inside, so 15 s leave 1 - 15/20 = 0.25. The
  // second visit needs the remaining 5 s: 4.9 s are too few, 0.2 s more complete it.
  rescue->OnTriggerEnter(*hull);
  Seconds(15);
  rescue->OnTriggerExit(*hull);
  EXPECT_NEAR(Marker("_WaypointFill"), 0.25f, 0.01f);
  rescue->OnTriggerEnter(*hull);
  Seconds(4.9f);
  EXPECT_FALSE(rescue->stepCompleted);
  Seconds(0.2f);
  EXPECT_TRUE(rescue->stepCompleted);
  // `RouteJson` passes `spawnDockWaypoint` as false here, so the docking waypoint at the end
  // follows from the RESCUE type alone.
  EXPECT_TRUE(At<MissionWaypointCustom>(kTwo));  // the rescue ends at a dock

  Transform* raft = rescue->rescueTransform.get();
  for (float distance : {399.0f, 401.0f}) {
    ShipController::instance->ChangePos(raft->position() + Vec3(distance, 0, 0), Quat(1, 0, 0, 0), true);
    Frames(1);
    // The frame after the jump may have moved the ship or the raft, so she is set again at exactly
    // the distance under test, one metre either side of the 400 m limit.
    ShipController::instance->transform().SetPosition(raft->position() + Vec3(distance, 0, 0));
    // Read only after the ship is in place, so that just the 30 frames below count. They are one
    // second, in which a raft within range sinks 0.1 m.
    const float before = raft->position().y;
    Frames(30);
    const float sunk = before - raft->position().y;
    if (distance < 400)
      EXPECT_NEAR(sunk, 0.1f, 0.01f);
    else
      EXPECT_FLOAT_EQ(sunk, 0);
  }
}

TEST_F(Route, AnObjectiveWithNoTimeToWaitCompletesAtOnce) {
  GameObject* go = Create(R"({"name": "Quick", "position": [60300, 0, 60000], "components": [
      {"type": "MissionWaypoint", "waypointType": "COLLECT", "targetTime": 0},
      {"type": "BoxCollider", "isTrigger": true, "size": [80, 40, 80]}]})");
  auto* quick = go->GetComponent<MissionWaypoint>();
  quick->OnTriggerEnter(*hull);
  Frames(1);
  EXPECT_TRUE(quick->stepCompleted);
  // With a target time of 0 there is nothing to divide by; the fill must come out as plainly
  // empty.
  EXPECT_FLOAT_EQ(Marker("_WaypointFill"), 0);
}

TEST_F(Route, JumpTravelWalksTheRescueJumpsOnePerFadeAndTheOthersReuseTheFirst) {
  Create(R"({"name": "Jumps", "children": [{"name": "J1", "position": [62000, 0, 61000]},
      {"name": "J2", "position": [63000, 0, 62000]}],
    "components": [{"type": "MissionManager", "missionType": "RESCUE", "listJump": ["#J1", "#J2"],
      "listWaypoints": [{"pos": [60000, 0, 60000]}, {"pos": [60500, 0, 60000]}, {"pos": [61000, 0, 60400]}]}]})");
  MissionManager* route = MissionManager::instance.get();
  auto shipAt = [] { return ShipController::instance->transform().position(); };
  // The index moves on at the call, while the ship moves later behind the fade. Until that is over
  // `canJump` holds further calls back, so the second tap must not use up J2.
  route->JumpTravel();
  route->JumpTravel();  // tapped twice: one jump
  EXPECT_EQ(route->jumpTravelIndex, 1);
  Seconds(4);
  EXPECT_NEAR(shipAt().x, 62000, 0.5f);
  EXPECT_TRUE(route->canJump);
  route->JumpTravel();
  Seconds(4);
  EXPECT_NEAR(shipAt().x, 63000, 0.5f);
  // Index 2 is past the two entries, so this call starts no fade: `canJump` stays true and the
  // index stays put.
  route->JumpTravel();  // used up
  EXPECT_TRUE(route->canJump);
  EXPECT_EQ(route->jumpTravelIndex, 2);

  Destroy(&route->gameObject());
  // The old route has to be gone before the next one is created, so that `instance` means the new
  // one; `route` is fetched again below because the old pointer is dead.
  Frames(1);
  Create(R"({"name": "Jumps", "children": [{"name": "J1", "position": [62000, 0, 61000]},
      {"name": "J2", "position": [63000, 0, 62000]}],
    "components": [{"type": "MissionManager", "missionType": "DELIVER", "listJump": ["#J1", "#J2"],
      "listWaypoints": [{"pos": [60000, 0, 60000]}, {"pos": [60500, 0, 60000]}]}]})");
  route = MissionManager::instance.get();
  // Outside a rescue the index never advances, so the second jump goes to J1 again and J2 is not
  // reached.
  for (int i = 0; i < 2; ++i) {
    route->JumpTravel();
    Seconds(4);
    EXPECT_EQ(route->jumpTravelIndex, 0);
    EXPECT_EQ(route->targetJump->gameObject().name, "J1");
  }
}

// A traffic ship lying at the jump position when the player jumps there: the
// ship arrives in clear water, exactly at the position, unharmed, and the traffic
// fills in again round her later. Both jumps: the route's (behind the fade) and the
// HUD's button (at once).
TEST_F(Route, JumpTravelArrivesInClearWaterWhenTrafficLiesAtTheJumpPosition) {
  AIManager* traffic = FindObjectOfType<AIManager>();
  ASSERT_TRUE(traffic);
  Seconds(2);
  ASSERT_EQ(traffic->LiveShips(), 10) << "the first filling is done";
  const Vec3 to(62000, 0, 61000);
  // Distance is measured over the water only, in x and z, so a ship's height on the waves does not
  // matter.
  auto shipsNear = [&](float radius) {
    int n = 0;
    for (PropShipController* prop : FindObjectsOfType<PropShipController>()) {
      const Vec3 p = prop->transform().position();
      n += glm::distance(Vec2(p.x, p.z), Vec2(to.x, to.z)) < radius ? 1 : 0;
    }
    return n;
  };
  const struct {
    const char* name;
    bool route;  // the route's jump behind a fade, else the HUD's button
  } jumps[] = {{"route", true}, {"button", false}};
  for (const auto& jump : jumps) {
    SCOPED_TRACE(jump.name);
    // The previous round left her at the jump position, so each round first takes her back to the
    // start; otherwise the second jump would lead nowhere.
    ShipController::instance->ChangePos(kStart, Identity(), true);
    Seconds(1);
    // One of the spawner's ships, beam-on across the jump position.
    GameObject* lying = nullptr;
    // Slots can be empty, so the loop passes over those and ends with the last one that holds a
    // ship.
    for (const Ref<GameObject>& slot : traffic->spawnedObjs)
      if (slot) lying = slot.get();
    ASSERT_TRUE(lying);
    lying->transform().SetPosition(Vec3(to.x + 20, lying->transform().position().y, to.z));
    lying->transform().SetRotation(Euler(0, 90, 0));
    Frames(2);
    // Confirms the setup before the jump: the placed ship, 20 m from the position, is the only one
    // within 100 m.
    ASSERT_EQ(shipsNear(100), 1);
    const float hullBefore = ShipController::instance->ship->life;
    if (jump.route) {
      Destroy(FindGameObject("Jumps"));
      Frames(1);
      Create(R"({"name": "Jumps", "children": [{"name": "J1", "position": [62000, 0, 61000]}],
        "components": [{"type": "MissionManager", "missionType": "DELIVER", "listJump": ["#J1"],
          "listWaypoints": [{"pos": [60000, 0, 60000]}, {"pos": [60500, 0, 60000]}]}]})");
      MissionManager::instance->JumpTravel();
    } else {
      // The button is given its destination when it is shown, so this call has to come before the
      // HUD's `JumpTravel`.
      HudManager::instance->ShowJumpBtn(true, to);
      HudManager::instance->JumpTravel();
    }
    Seconds(10);
    const Vec3 at = ShipController::instance->transform().position();
    EXPECT_NEAR(at.x, to.x, 0.5f);
    EXPECT_NEAR(at.z, to.z, 0.5f);
    EXPECT_EQ(ShipController::instance->ship->life, hullBefore) << "nothing struck her";
    // Ten seconds after the jump request, the whole clearance radius that the traffic manager
    // keeps for arrivals must still be empty.
    EXPECT_EQ(shipsNear(traffic->arrivalClearance), 0);
    Seconds(25);  // the next spawn run
    EXPECT_EQ(traffic->LiveShips(), 10);
    // The count is back to ten, yet none of the ships is within 1000 m, so the replacements were
    // not put down close to her.
    EXPECT_EQ(shipsNear(1000), 0) << "the new ships start on the ring round her";
  }
}

// A jump asked for while the scene loads would replace the load's fade and leave
// the player stuck on a black screen: it is held back, and the load goes on.
TEST_F(Route, NoJumpWhileTheSceneLoads) {
  Create(R"({"name": "Jumps", "children": [{"name": "J1", "position": [62000, 0, 61000]}],
    "components": [{"type": "MissionManager", "missionType": "RESCUE", "listJump": ["#J1"],
      "listWaypoints": [{"pos": [60000, 0, 60000]}, {"pos": [60500, 0, 60000]}]}]})");
  MissionManager* route = MissionManager::instance.get();
  HudManager::instance->LoadScene("MenuScene");
  Frames(1);
  ASSERT_TRUE(HudManager::instance->isLoading);
  // The old scene must still be alive while the load's fade runs; otherwise `route` would be a
  // dead pointer in the call below.
  ASSERT_EQ(route, MissionManager::instance.get());
  route->JumpTravel();
  // The refused jump costs nothing: the index still points to the first entry and no fade of its
  // own has begun.
  EXPECT_TRUE(route->canJump);
  EXPECT_EQ(route->jumpTravelIndex, 0);
  Seconds(4);
  EXPECT_EQ(Engine::Current().ActiveSceneName(), "MenuScene");
}

TEST_F(Route, ASequenceShowsEachWaypointInTurnWithItsTextAndEndsAfterTheLast) {
  GameObject* go = Create(R"({"name": "Sequence", "children": [
      {"name": "A", "position": [60200, 0, 60000], "components": [{"type": "MissionWaypointCustom"},
        {"type": "BoxCollider", "isTrigger": true, "size": [60, 40, 60]}]},
      {"name": "B", "position": [60600, 0, 60000], "components": [{"type": "MissionWaypointCustom",
        "info": "Through the gate at B."}, {"type": "BoxCollider", "isTrigger": true, "size": [60, 40, 60]}]}],
    "components": [{"type": "MissionManagerWaypoint", "listWaypointCustom": ["#A", "#B"],
      "spawnPosition": [60000, 0, 60000], "autoStart": true}]})");
  auto* sequence = go->GetComponent<MissionManagerWaypoint>();
  auto* a = sequence->listWaypointCustom[0].get();
  auto* b = sequence->listWaypointCustom[1].get();
  // Clears whatever text the scene has shown, so the empty text checked below proves that waypoint
  // A wrote none.
  HudManager::instance->ShowInfo("", 0, 0);
  Seconds(1.1f);
  EXPECT_TRUE(a->gameObject().activeSelf());
  EXPECT_FALSE(b->gameObject().activeSelf());
  EXPECT_EQ(Info(), "");  // "NULL": no text
  // 0.6 s inside, out, then 0.5 s more: done during the second visit.
  a->OnTriggerEnter(*hull);
  // The waypoint needs about one second inside. Had the second outside counted, the index would
  // already be 1 after it; had leaving reset the count, the 0.5 s of the second visit would not be
  // enough. Only 0.6 + 0.5 = 1.1 s completes it.
  Seconds(0.6f);
  a->OnTriggerExit(*hull);
  Seconds(1);
  EXPECT_EQ(sequence->indexWaypoint, 0);
  a->OnTriggerEnter(*hull);
  Seconds(0.5f);
  EXPECT_EQ(sequence->indexWaypoint, 1);
  EXPECT_FALSE(a->gameObject().activeSelf());
  EXPECT_TRUE(b->gameObject().activeSelf());
  EXPECT_EQ(Info(), "Through the gate at B.");
  b->OnTriggerEnter(*hull);
  Seconds(1.1f);
  // An index equal to the list's size means the sequence has ended. A further report must not
  // raise it to 3 or look up a waypoint past the end.
  EXPECT_EQ(sequence->indexWaypoint, 2);
  EXPECT_FALSE(b->gameObject().activeSelf());
  sequence->WaypointTrigger();  // a late report: still ended
  EXPECT_EQ(sequence->indexWaypoint, 2);
  Seconds(5.2f);
  EXPECT_TRUE(Ended());
}

}  // namespace
