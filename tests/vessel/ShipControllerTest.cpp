/*
 * Checks how the ship controller turns commands, contacts, triggers and the hour into changes of
 * its ship, sounds, saved ports and events. Most tests call the controller's methods directly and
 * read the result at once; those about timers, physics or movement let simulated time pass with
 * `s.Run`. The controller's events and the store outlive a single test, so whatever a test
 * subscribes or replaces has to be undone before the next one. The last two tests build their own
 * world, because one needs a vessel without a catalogue entry and the other a swell.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/SoundsManager.h"
#include "hud/HudManager.h"
#include "missions/MissionManagerNew.h"
#include "ocean/OceanManagerNew.h"
#include "ocean/SeaStates.h"
#include "persistence/PlayerPrefsManager.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/store/Store.h"
#include "scene/GameMode.h"
#include "traffic/PropShipController.h"
#include "vessel/VesselScenario.h"
#include "weather/WeatherSystem.h"

using namespace bm;
using Thrust = Ship::Thrust;

namespace {

// TearDown runs before the members are destroyed. It must clear the static stop event, since the
// handler set by CountStops captures this fixture and would otherwise be called after the fixture
// is gone.
struct ControllerTest : ::testing::Test {
  void SetUp() override { SetStore(KeyValueStore::InMemory()); }
  void TearDown() override {
    ResetStore();
    ShipController::onStopMovement.Clear();
  }
  // Must stay ahead of `c`, which is bound to the controller inside it. No sea state is given
  // here, unlike in the swell test at the end.
  VesselScenario s{"greyhond", std::nullopt};
  ShipController& c = s.controller();
  SoundsManager* sounds = CreateGameObject("Sounds")->AddComponent<SoundsManager>();
  int stops = 0;
  // Starts at a level the stop never leaves behind, so reading OFF proves that the handler ran and
  // wrote it.
  Thrust thrustSeenByStop = Thrust::MAX;
  // Records the thrust while the event is being raised, which shows whether the ship was already
  // set to OFF when listeners heard of the stop. Tests that do not count stops leave it out.
  void CountStops() {
    ShipController::onStopMovement.Subscribe(this, [this] {
      ++stops;
      thrustSeenByStop = c.ship->thrust;
    });
  }
  // Velocity and normal both point along -z, so the whole speed goes into the contact: for 5 m/s
  // their dot product is 5. Without `other` the contact names no object.
  Collision HitAt(float speed, GameObject* other = nullptr) {
    Collision hit;
    hit.relativeVelocity = Vec3(0, 0, -speed);
    hit.normal = Vec3(0, 0, -1);  // head-on
    hit.gameObject = other;
    return hit;
  }
};

TEST_F(ControllerTest, BuildsItsShipFromTheCatalogueEntryOfItsName) {
  ASSERT_TRUE(s.ok());
  EXPECT_EQ(ShipController::instance.get(), &c);
  // The instance keeps its "(Clone)" suffix; the catalogue is searched by the name without it.
  EXPECT_EQ(c.gameObject().name, "greyhond(Clone)");
  EXPECT_EQ(c.shipName, "greyhond");
  ASSERT_TRUE(c.shipItem);
  EXPECT_FLOAT_EQ(c.rb->mass(), c.shipItem->mass);
  EXPECT_NEAR(c.ship->maxEnginePower, c.shipItem->maxSpeed / 3.8f * c.shipItem->mass, 1);
  EXPECT_EQ(c.ship->refBuoyancyPoints.size(), 5u);
  EXPECT_EQ(c.myTransform.get(), &c.transform());
  ASSERT_EQ(c.listCameraPos.size(), 3u);
  EXPECT_EQ(c.listCameraPos[0]->gameObject().name, "Cabin");
  EXPECT_TRUE(c.ship->anchored);
}

// The levels run BACKWARD, OFF, MIN, MAX and the ship starts at OFF. A step beyond either end
// returns the level unchanged.
TEST_F(ControllerTest, ThrustStepsWithinRangeAndMarksThePreviousLevel) {
  EXPECT_EQ(c.ChangeThrust(-1), Thrust::BACKWARD);
  EXPECT_EQ(c.ship->previousThrust, Thrust::OFF);
  EXPECT_EQ(c.ChangeThrust(-1), Thrust::BACKWARD);
  EXPECT_EQ(c.ChangeThrust(+1), Thrust::OFF);
  EXPECT_EQ(c.ChangeThrust(+1), Thrust::MIN);
  EXPECT_EQ(c.ChangeThrust(+1), Thrust::MAX);
  EXPECT_EQ(c.ChangeThrust(+1), Thrust::MAX);
  // The refused step still records the current level as the previous one, so this is MAX; after
  // the step before it, it was MIN.
  EXPECT_EQ(c.ship->previousThrust, Thrust::MAX);
}

TEST_F(ControllerTest, HelmIsMirroredGoingAstern) {
  c.ChangeHeading(+1);
  EXPECT_EQ(c.ship->sideDir, 1);
  // At anchor she would not gather the sternway that the mirrored helm depends on.
  c.ship->anchored = false;
  c.ChangeThrust(-1);
  s.Run(5);
  // Without real sternway the next check would say nothing about mirroring, so the test ends here
  // if she is not moving astern.
  ASSERT_LT(c.ship->SpeedKnot(), 0);
  c.ChangeHeading(+1);
  EXPECT_EQ(c.ship->sideDir, -1);
  c.ChangeHeading(0);
  EXPECT_EQ(c.ship->sideDir, 0);
}

TEST_F(ControllerTest, StopMovementSetsOffAndFastStopThenRaisesTheEvent) {
  CountStops();
  // Two steps leave MAX as the thrust and MIN as the previous level. A stop that recorded its own
  // change would leave MAX there, which the last check would catch.
  c.ChangeThrust(+1);
  c.ChangeThrust(+1);
  EXPECT_EQ(c.StopMovement(), Thrust::OFF);
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(thrustSeenByStop, Thrust::OFF);
  EXPECT_TRUE(c.ship->fastStopShip);
  EXPECT_EQ(c.ship->previousThrust, Thrust::MIN);  // not touched by the stop
}

// Life starts at 100 and each contact takes its speed in whole points: 2 leaves 98, 5 leaves 93,
// 5.5 takes 5 and leaves 88, 9 leaves 79. The impact sound is already heard at 5 m/s, while the
// stop needs more than 5, so 5 and 5.5 lie on either side of that limit.
TEST_F(ControllerTest, ContactsCostLifeAndAboveThresholdsSoundAndStop) {
  CountStops();
  GameObject* traffic = CreateGameObject("Prop_Derom(Clone)");
  traffic->tag = "PropShip";
  auto* prop = traffic->AddComponent<PropShipController>();

  c.OnCollisionEnter(HitAt(2, traffic));
  EXPECT_EQ(sounds->impactsRequested, 0);
  EXPECT_EQ(c.ship->life, 98);
  c.OnCollisionEnter(HitAt(5, traffic));
  EXPECT_EQ(sounds->impactsRequested, 1);
  EXPECT_EQ(c.ship->life, 93);
  EXPECT_EQ(stops, 0);
  EXPECT_FALSE(prop->stopped);
  c.OnCollisionEnter(HitAt(5.5f, traffic));
  EXPECT_EQ(sounds->impactsRequested, 2);
  EXPECT_EQ(c.ship->life, 88);
  EXPECT_EQ(stops, 1);
  EXPECT_TRUE(prop->stopped);

  // Something else than a traffic ship is not told to stop.
  GameObject* quay = CreateGameObject("Quay");
  // It carries the same component as the traffic ship but not the "PropShip" tag, which shows that
  // the tag decides who is told to stop.
  auto* untagged = quay->AddComponent<PropShipController>();
  c.OnCollisionEnter(HitAt(9, quay));
  EXPECT_FALSE(untagged->stopped);
  c.OnCollisionEnter(HitAt(0.5f));  // a graze costs nothing
  EXPECT_EQ(c.ship->life, 79);
}

TEST_F(ControllerTest, ALosingContactSoundsTheAlarmOnceThenTheSecondAlarmElevenSecondsLater) {
  CountStops();
  // A contact at 4.5 m/s costs 4 points, just enough to bring her to 0 while staying below the
  // speed that stops her.
  c.ship->life = 4;
  c.OnCollisionEnter(HitAt(4.5f));
  EXPECT_EQ(stops, 0);  // at 5 m/s or less no stop, even when it sinks
  EXPECT_EQ(sounds->lastSound, SoundsManager::SoundType::ALERT_02);
  EXPECT_EQ(sounds->soundsRequested, 1);
  // She is already lost, so a further contact must not start the alarm again.
  c.OnCollisionEnter(HitAt(3));
  EXPECT_EQ(sounds->soundsRequested, 1);
  // The second alarm is due 11 s after the first: nothing at 10.9 s, sounded by 11.1 s, and no
  // third in the 20 s after that.
  s.Run(10.9f);
  EXPECT_EQ(sounds->soundsRequested, 1);
  s.Run(0.2f);
  EXPECT_EQ(sounds->lastSound, SoundsManager::SoundType::ALERT_01);
  EXPECT_EQ(sounds->soundsRequested, 2);
  s.Run(20);
  EXPECT_EQ(sounds->soundsRequested, 2);
}

// Here the physics engine finds the contact instead of a hand-made Collision. The quay is 4 m deep
// around z 16, so its near face is at 14. The speed left on arrival is not exact, hence limits
// instead of equal values for life and stops.
TEST_F(ControllerTest, ARealContactWithAQuayCostsItsImpactSpeed) {
  CountStops();
  GameObject* quay = CreateGameObject("Quay");
  auto* box = quay->AddComponent<BoxCollider>();
  box->SetSize(Vec3(40, 10, 4));
  quay->transform().SetPosition(Vec3(0, 0, 16));
  c.ship->anchored = false;
  c.rb->SetVelocity(Vec3(0, 0, 8));
  s.Run(3);
  EXPECT_LE(c.ship->life, 100 - 5);
  EXPECT_GE(stops, 1);
  EXPECT_EQ(sounds->impactsRequested, 1);
}

TEST_F(ControllerTest, HullEmissionFollowsTheHourEveryTenSeconds) {
  // A material of the test's own, so the value that Lights writes can be read back. The fallback
  // of -1 in the reads tells a value never written from a written 0.
  c.diffuseMat = std::make_shared<Material>();
  c.Lights();
  EXPECT_EQ(c.diffuseMat->GetFloat("_EmissionStrength", -1), 0);  // no weather: dark
  auto* weather = CreateGameObject("Weather")->AddComponent<WeatherSystem>();
  // Both edges belong to the earlier side: 7.0 is still lit and 7.01 is not, 17.0 is still dark
  // and 17.01 is lit.
  struct Case {
    float hour, emission;
  } cases[] = {{7.0f, 1}, {7.01f, 0}, {17.0f, 0}, {17.01f, 1}};
  for (const Case& k : cases) {
    weather->SetTime(k.hour, false);
    c.Lights();
    EXPECT_EQ(c.diffuseMat->GetFloat("_EmissionStrength", -1), k.emission) << k.hour;
  }
  // The timed refresh: the first after about 5 s, then every 10 s.
  weather->SetTime(22, false);
  // Times since the first frame: at 4.8 s nothing has been refreshed, by 5.2 s noon has been seen,
  // at 14.7 s the new night hour has not, and by 15.5 s it has.
  s.Run(4.8f);
  EXPECT_EQ(c.diffuseMat->GetFloat("_EmissionStrength"), 1);
  weather->SetTime(12, false);
  s.Run(0.4f);
  EXPECT_EQ(c.diffuseMat->GetFloat("_EmissionStrength"), 0);
  weather->SetTime(22, false);
  s.Run(9.5f);
  EXPECT_EQ(c.diffuseMat->GetFloat("_EmissionStrength"), 0);
  s.Run(0.8f);
  EXPECT_EQ(c.diffuseMat->GetFloat("_EmissionStrength"), 1);
}

TEST_F(ControllerTest, ChangePosKeepsTheHeightAndFreesTheBody02SecondsAfterEachCall) {
  // Lets the hull settle in the water first, so that `y` is a floating height to compare with.
  s.Run(2);
  const float y = c.transform().position().y;
  // The 50 passed as height is ignored; only x and z are taken over.
  c.ChangePos(Vec3(100, 50, 200), Euler(0, 45, 0), true);
  EXPECT_TRUE(c.rb->isKinematic());
  EXPECT_FLOAT_EQ(c.transform().position().y, y);
  EXPECT_FLOAT_EQ(c.transform().position().x, 100);
  s.Run(0.1f);
  c.ChangePos(Vec3(300, 0, 200), Euler(0, 45, 0), true);
  s.Run(0.12f);
  EXPECT_FALSE(c.rb->isKinematic());  // the first call's routine ends 0.2 s after it
  // Set by hand because the first routine has just freed the body. Only the second routine, due
  // 0.3 s after the first call, can free it again, and the clock now stands at 0.22 s.
  c.rb->SetKinematic(true);
  s.Run(0.1f);
  EXPECT_FALSE(c.rb->isKinematic());  // and the second's 0.2 s after it
  // Anchored all along, the ship stays where it was put.
  s.Run(10);
  EXPECT_NEAR(c.transform().position().x, 300, 0.5f);
  EXPECT_NEAR(c.transform().position().z, 200, 0.5f);
}

TEST_F(ControllerTest, PortsAreDiscoveredOnceInFreeSailingOnly) {
  auto* hud = CreateGameObject("Hud")->AddComponent<HudManager>();
  GameObject* port = CreateGameObject("Kelmouth(Clone)");
  // The port's name comes from the trigger's parent, again without "(Clone)".
  GameObject* trigger = CreateGameObject("Trigger", &port->transform());
  trigger->tag = "Port";
  auto* collider = trigger->AddComponent<BoxCollider>();
  collider->SetTrigger(true);

  PlayerPrefsManager::SetGameModeSelected(static_cast<int>(GameMode::MISSION));
  c.OnTriggerEnter(*collider);
  EXPECT_FALSE(PlayerPrefsManager::IsPortUnlocked("Kelmouth"));
  EXPECT_EQ(hud->textNotification.text, "");

  PlayerPrefsManager::SetGameModeSelected(static_cast<int>(GameMode::FREE_SAILING));
  c.OnTriggerEnter(*collider);
  EXPECT_TRUE(PlayerPrefsManager::IsPortUnlocked("Kelmouth"));
  EXPECT_EQ(hud->textNotification.text, "Discovered Kelmouth");
  // Cleared so that a repeated notice would show; an already unlocked port must leave it empty.
  hud->textNotification.text.clear();
  c.OnTriggerEnter(*collider);
  EXPECT_EQ(hud->textNotification.text, "");

  Destroy(&hud->gameObject());
  // Gives the destroyed HUD frames in which to go before the next port is entered.
  s.Run(0.1f);
  GameObject* other = CreateGameObject("Brackport");
  GameObject* t2 = CreateGameObject("Trigger", &other->transform());
  t2->tag = "Port";
  auto* c2 = t2->AddComponent<BoxCollider>();
  c2->SetTrigger(true);
  c.OnTriggerEnter(*c2);  // without a HUD the port is still unlocked
  EXPECT_TRUE(PlayerPrefsManager::IsPortUnlocked("Brackport"));
}

// A waypoint is known by its place among its parent's children, so the order of creation here
// gives the indices 0, 1 and 2. The list must be filled before the first `s.Run`, in which the
// mission places the ship.
TEST_F(ControllerTest, WaypointTriggersReportTheirSiblingIndexOnEnterAndExit) {
  CreateGameObject("Ocean")->AddComponent<OceanManagerNew>();
  auto* missions = CreateGameObject("Mission")->AddComponent<MissionManagerNew>();
  GameObject* parent = CreateGameObject("Waypoints");
  std::vector<BoxCollider*> wps;
  for (int i = 0; i < 3; ++i) {
    GameObject* wp = CreateGameObject("WP", &parent->transform());
    wp->tag = "Waypoint";
    wp->transform().SetPosition(Vec3(0, 0, 500.0f * (i + 1)));
    auto* box = wp->AddComponent<BoxCollider>();
    box->SetTrigger(true);
    box->SetSize(Vec3(30, 30, 30));
    wps.push_back(box);
    // Entries of the handed-over waypoints reach the event; the third is timed.
    missions->listWaypoints.push_back(Waypoint{.useTime = i == 2, .autoChangeWaypoint = false, .transform = &wp->transform()});
  }
  std::vector<int> entered;
  MissionManagerNew::onWaypointEnter.Subscribe(this, [&](int i) { entered.push_back(i); });
  // The mission puts the ship on the first one (and it reports it); from there
  // drive the hull through the third.
  wps[2]->transform().SetPosition(Vec3(0, 0, 540));
  c.ship->anchored = false;
  // From the first waypoint at 500 she heads for the moved third one, whose box reaches from 525
  // to 555. The second stays at 1000, out of her way.
  c.rb->SetVelocity(Vec3(0, 0, 10));
  c.ship->thrust = Thrust::MAX;
  s.Run(6);
  EXPECT_TRUE(missions->isCountingFill);  // index 2 entered: its fill counts
  s.Run(20);
  EXPECT_FALSE(missions->isCountingFill);  // and left: the count paused
  // Only the first one reached the event, once per hull collider.
  ASSERT_FALSE(entered.empty());
  // Every entry must be 0; the check for an empty list before it keeps this from passing with no
  // entries at all.
  EXPECT_EQ(std::count(entered.begin(), entered.end(), 0), static_cast<long>(entered.size()));
  // The handler refers to the local `entered`, and TearDown clears only the stop event, so it has
  // to be removed here.
  MissionManagerNew::onWaypointEnter.Unsubscribe(this);
}

TEST(ShipControllerCatalogue, AVesselMissingFromTheCatalogueIsReportedAndIgnoresCommands) {
  std::vector<std::string> errors;
  // Set up before the engine and the ship, since the error is logged while the component is being
  // added.
  LogCapture capture([&](LogLevel level, std::string_view m) {
    if (level == LogLevel::Error) errors.emplace_back(m);
  });
  Engine engine;
  GameObject* go = CreateGameObject("mystery_ship(Clone)");
  go->AddComponent<Rigidbody>();
  auto* c = go->AddComponent<ShipController>();
  EXPECT_FALSE(c->ship);
  ASSERT_EQ(errors.size(), 1u);
  // The closing quote right after the name shows that "(Clone)" was cut off before the search.
  EXPECT_NE(errors[0].find("\"mystery_ship\""), std::string::npos);
  EXPECT_EQ(c->ChangeThrust(+1), Thrust::OFF);
  c->ChangeHeading(+1);
  EXPECT_EQ(c->StopMovement(), Thrust::OFF);
  c->OnCollisionEnter(Collision{});
  // Frames must also pass without a ship to steer.
  for (int i = 0; i < 10; ++i) engine.Frame(VesselScenario::kFrame);
}

// Run aground at speed on a cliff face, then left lying against it in a swell: the
// hull heaves up and down along the face with every wave, touching it again and
// again, but only the blow costs condition.
TEST(ShipContactsAtSea, LyingAgainstACliffInASwellCostsOnlyTheBlow) {
  // No fixture here, so the store is set and reset by hand; the inner block ends the scenario
  // before the reset.
  SetStore(KeyValueStore::InMemory());
  {
    VesselScenario sea{"greyhond", LoadSeaState("CLOUDY")};
    ASSERT_TRUE(sea.ok());
    ShipController& ship = sea.controller();
    GameObject* cliff = CreateGameObject("Land");
    cliff->tag = "Land";
    auto* box = cliff->AddComponent<BoxCollider>();
    box->SetSize(Vec3(400, 60, 40));
    // The cliff is 40 m deep around z 420, so its face is at 400, which leaves her room to reach
    // full speed.
    cliff->transform().SetPosition(Vec3(0, 0, 420));
    ship.ship->anchored = false;
    ship.ship->thrust = Ship::Thrust::MAX;
    ASSERT_TRUE(sea.Run(120, [&] { return ship.ship->life < 100; })) << "she ran into it";
    // Lets the contacts of the blow itself finish before the life to compare with is read.
    sea.Run(10);
    const float afterTheBlow = ship.ship->life;
    EXPECT_LT(afterTheBlow, 100 - 5) << "the blow at full ahead stopped her";
    EXPECT_EQ(ship.ship->thrust, Ship::Thrust::OFF);
    sea.Run(600);
    EXPECT_EQ(ship.ship->life, afterTheBlow);
  }
  ResetStore();
  ShipController::onStopMovement.Clear();
}

}  // namespace
