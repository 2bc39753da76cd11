// A traffic ship in free mode: its motion model, obstacle tests, turns, lights.
#include <cmath>

#include "traffic/PathFollow.h"
#include "traffic/TrafficFixture.h"
#include "vessel/ShipController.h"
#include "weather/WeatherSystem.h"

using namespace bm;
using namespace bm::test;
using Thrust = Ship::Thrust;

namespace {

struct PropShipTest : TrafficFixture {
  PropShipController* prop = nullptr;
  int tests = 0;  // obstacle tests seen (the mask flips at each)

  void SetUp() override {
    CalmSea();
    prop = Traffic("Prop_Griffin", Vec3(0), 0);  // heading +z
    ASSERT_NE(prop, nullptr);
    Frames(1);
    ASSERT_TRUE(prop->ship);
  }
  // Runs frames until `n` more obstacle tests have run.
  void RunTests(int n) {
    for (int target = tests + n, i = 0; tests < target && i < 30 * 10 * n; ++i) {
      const std::uint32_t mask = prop->layerMask;
      Frames(1);
      if (prop->layerMask != mask) ++tests;
    }
  }
  Thrust thrust() const { return prop->ship->thrust; }
  // Where a ray of the ship starts (30 m ahead, 5 m up) and goes.
  static Vec3 RayStart() { return {0, 5, 30}; }
  static Vec3 AheadRight() { return glm::normalize(Vec3(0.5f, 0, 1)); }
};

TEST(PropShipKey, CatalogueKeyFromTheTemplateName) {
  const std::pair<const char*, const char*> cases[] = {
      {"Prop_Griffin(Clone)", "griffin"},       {"Prop_Derom", "derom"},
      {"Prop_Emma_Jearsk(Clone)", "emma_jearsk"}, {"Prop_EmmaJearsk(Clone)", "emmajearsk"},
      {"Griffin", "griffin"},                   {"A_Prop_Emma_Jearsk", "emma_jearsk"},
  };
  for (const auto& [name, key] : cases) EXPECT_EQ(PropShipController::CatalogueKey(name), key) << name;
}

TEST_F(PropShipTest, InOpenWaterTheThrustClimbsOneLevelPerTest) {
  EXPECT_FALSE(prop->ship->anchored);
  EXPECT_EQ(prop->ship->refBuoyancyPoints.size(), 5u);
  EXPECT_EQ(thrust(), Thrust::OFF);
  RunTests(1);
  EXPECT_EQ(thrust(), Thrust::MIN);
  RunTests(1);
  EXPECT_EQ(thrust(), Thrust::MAX);
  RunTests(1);
  EXPECT_EQ(thrust(), Thrust::MAX);
  Seconds(30);
  EXPECT_GT(prop->transform().position().z, 5);  // under way, afloat and upright
  EXPECT_NEAR(prop->transform().position().y, 0, 3);
  const float pitch = prop->transform().eulerAngles().x;
  EXPECT_LT(std::min(pitch, 360 - pitch), 5);
}

TEST_F(PropShipTest, AWallOffLayerNineIsSeenOnlyByEveryOtherTest) {
  // Its face 80 m from where the forward ray starts; narrow, so the side rays miss it.
  GameObject* wall = Wall("wall", RayStart() + Vec3(0, 0, 80 + 5), Vec3(20, 20, 10), 0);
  RunTests(1);  // every layer but 9: climbs to MIN, then the wall drops it to OFF
  EXPECT_EQ(prop->layerMask, ~PropShipController::kLayer9);
  EXPECT_TRUE(prop->hitSomething);
  EXPECT_EQ(thrust(), Thrust::OFF);
  EXPECT_EQ(prop->ship->previousThrust, Thrust::MIN);
  RunTests(1);  // layer 9 only: blind to the wall, and no climb after a hit
  EXPECT_EQ(prop->layerMask, PropShipController::kLayer9);
  EXPECT_FALSE(prop->hitSomething);
  EXPECT_EQ(thrust(), Thrust::OFF);
  RunTests(1);  // climbs one level, then meets the wall again
  EXPECT_TRUE(prop->hitSomething);
  EXPECT_EQ(thrust(), Thrust::OFF);
  EXPECT_EQ(prop->ship->previousThrust, Thrust::MIN);

  // The edge of a keep-out zone (a trigger on layer 9) is seen by the layer-9 test alone.
  Destroy(wall);
  Wall("zone", RayStart() + Vec3(0, 0, 60 + 5), Vec3(20, 40, 10), 9, true);
  RunTests(1);
  EXPECT_EQ(prop->layerMask, PropShipController::kLayer9);
  EXPECT_TRUE(prop->hitSomething);
  EXPECT_EQ(thrust(), Thrust::OFF);
  RunTests(1);
  EXPECT_FALSE(prop->hitSomething);
}

// The tests alternate their layers: the first, third, ... see layer 0.
TEST_F(PropShipTest, AnObstacleCloseAheadRightReversesTheShip) {
  // The ahead-right ray meets the rock's face at about 40 m.
  Wall("rock", RayStart() + AheadRight() * 43.0f, Vec3(6), 0);
  RunTests(1);
  EXPECT_EQ(thrust(), Thrust::BACKWARD);
  EXPECT_EQ(prop->ship->sideDir, 0);
}

// Whether the obstacle is solid (layer 0, met by the first test) or the edge of a
// keep-out zone (a trigger on layer 9, met by the second), the turn lasts until the
// probe no longer meets it.
TEST_F(PropShipTest, AnObstacleFartherAheadRightTurnsTheShipAwayUntilThatSideIsClear) {
  const struct {
    int layer;
    bool trigger;
    int testsBefore;  // clear tests first, so that the layer's own test comes next
  } cases[] = {{0, false, 2}, {9, true, 3}};
  float x = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layer);
    x += 2000;  // a ship of her own, far from the last
    prop = Traffic("Prop_Griffin", Vec3(x, 0, 0), 0);
    ASSERT_NE(prop, nullptr);
    tests = 0;
    RunTests(c.testsBefore);
    ASSERT_EQ(thrust(), Thrust::MAX);
    // The ahead-right ray meets this one's face at about 70 m.
    const Vec3 at = prop->transform().position();
    GameObject* far = Wall("far", Vec3(at.x, 0, at.z) + RayStart() + AheadRight() * 73.0f, Vec3(6), c.layer, c.trigger);
    RunTests(1);
    EXPECT_EQ(thrust(), Thrust::MIN);
    EXPECT_EQ(prop->ship->sideDir, -1);  // bow to port, away from it
    Seconds(1);
    EXPECT_EQ(prop->ship->sideDir, -1);  // the probe still meets it
    Destroy(far);
    Seconds(0.5);
    EXPECT_EQ(prop->ship->sideDir, 0);  // that side is clear
  }
}

TEST_F(PropShipTest, AnObstacleAheadRightWhileTurningRightReversesTheShip) {
  RunTests(2);
  ASSERT_EQ(thrust(), Thrust::MAX);
  prop->ship->sideDir = +1;
  Wall("far", RayStart() + AheadRight() * 73.0f, Vec3(6), 0);
  RunTests(1);
  EXPECT_EQ(thrust(), Thrust::BACKWARD);
  EXPECT_EQ(prop->ship->sideDir, +1);
}

TEST_F(PropShipTest, TheRandomTurnSetsMinAndTurnsForFiveSeconds) {
  RunTests(2);
  int frames = 0;
  while (prop->ship->sideDir == 0 && frames < 30 * 160) {
    Frames(1);
    ++frames;
  }
  ASSERT_NE(prop->ship->sideDir, 0);
  EXPECT_GE(engine.time(), 40);  // the first after 40 to 149 s
  EXPECT_LE(engine.time(), 150);
  EXPECT_EQ(thrust(), Thrust::MIN);
  int turning = 0;
  while (prop->ship->sideDir != 0 && turning < 30 * 10) {
    Frames(1);
    ++turning;
  }
  EXPECT_NEAR(turning / 30.0, 5.0, 0.05);
}

TEST_F(PropShipTest, WindowsAreLitFromFiveInTheAfternoonToSevenInTheMorning) {
  auto emission = [&] { return prop->diffuseMat->GetFloat("_EmissionStrength", -1); };
  prop->Lights();
  EXPECT_EQ(emission(), 0);  // no weather: dark
  auto* weather = CreateGameObject("Weather")->AddComponent<WeatherSystem>();
  const std::pair<float, float> hours[] = {{17.0f, 0}, {17.1f, 1}, {7.0f, 1}, {7.1f, 0}, {0, 1}, {12, 0}, {23.9f, 1}};
  for (const auto& [hour, lit] : hours) {
    weather->SetTime(hour, false);
    prop->Lights();
    EXPECT_EQ(emission(), lit) << hour;
  }
  // On its own every 10 s.
  weather->SetTime(20, false);
  Seconds(10.1);
  EXPECT_EQ(emission(), 1);
  Destroy(&weather->gameObject());
}

TEST_F(PropShipTest, RammedByThePlayersShipTheTrafficShipStops) {
  RunTests(2);
  ASSERT_EQ(thrust(), Thrust::MAX);
  auto t = Resources::LoadTemplate("Ships/greyhond");
  ASSERT_TRUE(t);
  GameObject* player = Instantiate(*t, Vec3(-60, 0, 0), Euler(0, 90, 0));  // on the traffic's beam
  auto* controller = player->GetComponent<ShipController>();
  Frames(1);
  controller->ship->anchored = false;
  controller->rb->SetVelocity(Vec3(12, 0, 0));
  controller->ship->thrust = Thrust::MAX;
  for (int i = 0; i < 30 * 10 && controller->ship->life == 100; ++i) Frames(1);
  ASSERT_LT(controller->ship->life, 100);
  EXPECT_EQ(thrust(), Thrust::OFF);
  EXPECT_EQ(controller->ship->thrust, Thrust::OFF);

  // On a path the stop halts the path ship too.
  GameObject* pathObj = CreateGameObject("Path");
  auto* path = pathObj->AddComponent<PathFollow>();
  prop->pathFollow = path;
  path->timeToRestart = 3;
  prop->StopShip();
  EXPECT_TRUE(path->stopShip);
  EXPECT_EQ(path->timeToRestart, 0);
}

TEST_F(PropShipTest, AShipOutsideTheCatalogueStaysInertAndSafe) {
  auto t = Resources::LoadTemplate("ShipsProps/Prop_Griffin");
  GameObject* go = Instantiate(*t, Vec3(1000, 0, 0), Identity());
  go->name = "Prop_Nowhere(Clone)";
  auto* inert = go->GetComponent<PropShipController>();
  Frames(1);
  EXPECT_FALSE(inert->ship);
  EXPECT_TRUE(Logged("\"nowhere\" is not in the ship catalogue"));
  inert->ForceThrustMin();
  inert->StopShip();
  inert->RaycastTest();
  inert->Lights();
  Seconds(200);  // its routines and the lights run on
  EXPECT_NEAR(go->transform().position().x, 1000, 1e-3f);
}

}  // namespace
