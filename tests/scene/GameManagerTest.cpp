/*
 * Checks how a berth is looked up from a port id, how the start hour is kept within the day, and
 * how a booted game places the ship. The lookup tests either boot the real game scene or build a
 * tiny world by hand, and tally repeated draws by object path because the choice of berth is
 * random. The placement tests store a selection first, then boot, since the scene reads that
 * selection while it loads. They then compare the ship's position with the berth objects found
 * under World.
 */
#include <map>
#include <set>

#include "camera/CameraController.h"
#include "platform/core/Random.h"
#include "scene/BootFixture.h"
#include "world/EnvironmentSpawner.h"
#include "vessel/ShipController.h"
#include "weather/WeatherSystem.h"

using namespace bm;
using bm::test::BootFixture;

namespace {

using GameBoot = BootFixture;

// Climbs from the object to its root, putting each name in front, which gives paths such as
// "World/EuropePorts/Default/Berth_01". A null transform gives an empty path.
std::string PathOf(const Transform* t) {
  std::string path;
  for (; t; t = t->parent()) path = t->gameObject().name + (path.empty() ? "" : "/" + path);
  return path;
}

// The berths a lookup gives over many draws, by object path.
std::map<std::string, int> Draws(std::string_view id, bool special, int n = 300) {
  std::map<std::string, int> seen;
  for (int i = 0; i < n; ++i) {
    Transform* t = GameManager::GetDockTransform(id, special);
    // A failed lookup is tallied as "none", so it shows up as an extra key when the map is
    // compared.
    ++seen[t ? PathOf(t) : "none"];
  }
  return seen;
}

TEST_F(GameBoot, DockLookupSearchesTheRegionGroupForThePortAndNeverDrawsTheLastBerth) {
  FreeSailing("Default_Europe");
  ASSERT_TRUE(Boot("GameScene"));
  // Seeded again after the boot, which draws from the same random stream, so that the tallies do
  // not depend on how many numbers the boot used.
  Random::Seed(7);
  auto europe = Draws("Default_Europe", false);
  // The expected counts are copied from the result, so this compares the keys alone: a third berth
  // or a "none" would fail. A berth that was not drawn would be inserted here with 0 and is caught
  // by the counts below.
  EXPECT_EQ(europe, (std::map<std::string, int>{{"World/EuropePorts/Default/Berth_01", europe["World/EuropePorts/Default/Berth_01"]},
                                                {"World/EuropePorts/Default/Berth_02", europe["World/EuropePorts/Default/Berth_02"]}}));
  // Two equally likely berths get about 150 of the 300 draws each, so 100 leaves ample room for
  // chance.
  EXPECT_GT(europe["World/EuropePorts/Default/Berth_01"], 100);
  EXPECT_GT(europe["World/EuropePorts/Default/Berth_02"], 100);
  EXPECT_EQ(Draws("Default_Europe", true), (std::map<std::string, int>{{"World/EuropePorts/Default/SpecialBerth", 300}}));

  // A region whose name holds an underscore.
  auto american = Draws("Saltmarsh_NorthAmerica_02", false);
  // The port name ends at the first underscore and the rest is the region: "Saltmarsh" is looked
  // up in the group "NorthAmerica_02Ports".
  EXPECT_EQ(american.size(), 2u);
  EXPECT_TRUE(american.count("World/NorthAmerica_02Ports/Saltmarsh/Berth_01"));
  EXPECT_TRUE(american.count("World/NorthAmerica_02Ports/Saltmarsh/Berth_02"));
  EXPECT_EQ(Draws("Caswell_NorthAmerica_01", true),
            (std::map<std::string, int>{{"World/NorthAmerica_01Ports/Caswell/SpecialBerth", 300}}));

  // Names that match nothing.
  for (const char* id : {"Atlantis_Europe", "Default_Asia", "Default", "", "_Europe", "Caswell_NorthAmerica",
                         "Saltmarsh_NorthAmerica_01"}) {
    SCOPED_TRACE(id);
    // The ids cover an unknown port, a port that is not in the named region, a missing separator,
    // an empty id, an empty port name and a region name cut short. Port and region must both match
    // in full.
    EXPECT_EQ(GameManager::GetDockTransform(id, false), nullptr);
  }
}

TEST(DockLookup, ASingleBerthIsAlwaysTakenAndNoWorldGivesNone) {
  Engine engine;
  EXPECT_EQ(GameManager::GetDockTransform("Default_Europe", false), nullptr);
  GameObject* world = CreateGameObject("World");
  auto* spawner = world->AddComponent<EnvironmentSpawner>();
  GameObject* group = CreateGameObject("AfricaPorts", &world->transform());
  GameObject* port = CreateGameObject("Quay", &group->transform());
  GameObject* berth = CreateGameObject("Only", &port->transform());
  // The region's place in the list matters: Africa's ports are read from index 5, so the list
  // needs six entries even though the others stay empty.
  spawner->listPorts.resize(6);
  spawner->listPorts[5].portTransform.emplace_back(&port->transform());
  // Spawn points are paired with port transforms by index, so entry 0 here belongs to the port
  // added just above.
  spawner->listPorts[5].spawnPoints.emplace_back();
  spawner->listPorts[5].spawnPoints[0].listSpawnPoint.emplace_back(&berth->transform());
  engine.Frame(1.0 / 30);
  // Leaving out the last berth must not empty a list of one. The lookup is repeated because a
  // single draw could be right by luck.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(GameManager::GetDockTransform("Quay_Africa", false), &berth->transform());
  EXPECT_EQ(GameManager::GetDockTransform("Quay_Africa", true), nullptr);  // none authored
  spawner->listPorts[5].spawnPoints[0].listSpawnPoint.clear();
  EXPECT_EQ(GameManager::GetDockTransform("Quay_Africa", false), nullptr);
}

TEST(FreeSailingHour, TheHourOfTheDayNeverReachesTwentyFour) {
  EXPECT_EQ(GameManager::HourOfDay(24.0f), 0.0f);
  EXPECT_EQ(GameManager::HourOfDay(0.0f), 0.0f);
  EXPECT_EQ(GameManager::HourOfDay(23.99f), 23.99f);
  Random::Seed(3);
  // The upper bound is exclusive: an hour of exactly 24 would belong to the next day.
  for (int i = 0; i < 20000; ++i) {
    const float h = GameManager::RandomHour();
    ASSERT_GE(h, 0.0f);
    ASSERT_LT(h, 24.0f);
  }
}

TEST_F(GameBoot, FreeSailingPlacesTheShipAtABerthWithARandomWeatherAndHourThenFadesIn) {
  FreeSailing("Default_Europe");
  // Made before the boot so that the test holds a pointer to it. The checks below rely on this
  // same object still being the one in use after loading.
  auto* weather = CreateGameObject("WeatherSystem")->AddComponent<WeatherSystem>();
  ASSERT_TRUE(Boot("GameScene"));
  GameManager* gm = GameManager::instance.get();
  ASSERT_TRUE(gm);
  ASSERT_TRUE(gm->shipController);
  ASSERT_TRUE(gm->cameraController);
  EXPECT_EQ(gm->cameraController->target.get(), &gm->shipController->transform());
  EXPECT_EQ(gm->cameraController->targetDistanceBounds, glm::ivec2(80, 125));

  const Vec3 ship = gm->shipController->transform().position();
  bool atBerth = false;
  for (const char* name : {"Berth_01", "Berth_02"}) {
    Transform* berth = FindGameObject("World")->transform().Find(std::string("EuropePorts/Default/") + name);
    ASSERT_TRUE(berth);
    // Only x and z are compared; the ship's height may differ from the berth's.
    if (std::abs(berth->position().x - ship.x) < 1e-2f && std::abs(berth->position().z - ship.z) < 1e-2f) {
      atBerth = true;
      EXPECT_LT(Angle(berth->rotation(), gm->shipController->transform().rotation()), 0.1f);
    }
  }
  EXPECT_TRUE(atBerth) << ship.x << " " << ship.z;
  EXPECT_NE(weather->weather, WeatherSystem::Weather::DEFAULT);
  EXPECT_GE(weather->GetTime(), 0.0f);
  EXPECT_LT(weather->GetTime(), 24.0f);
  EXPECT_EQ(FadeTransition::alphaTarget, 0.0f);
  EXPECT_EQ(FadeTransition::fadeType, FadeType::CAM);
  EXPECT_EQ(FadeTransition::instance->_tag, "");
}

TEST_F(GameBoot, TheOpenSeaStartAndAnUnknownPort) {
  struct Case {
    std::string port;
    std::string expectedSpawn;  // path under World
    bool warned;
  };
  for (const Case& c : {Case{"Ocean_Europe", "OceanSpawnPoint", false},
                        Case{"Atlantis_Europe", "EuropePorts/Default/Berth_0", true}}) {
    SCOPED_TRACE(c.port);
    // Without this, a warning logged for one case would still be found when the next case checks
    // the log.
    log.clear();
    FreeSailing(c.port);
    // Only root objects are destroyed, as their children go with them. The frame that follows lets
    // the removal finish before the next boot looks for its objects.
    for (GameObject* go : AllGameObjects())
      if (!go->transform().parent()) Destroy(go);
    Frames(1);
    ASSERT_TRUE(Boot("GameScene"));
    ASSERT_TRUE(GameManager::instance && GameManager::instance->shipController);
    const Vec3 ship = GameManager::instance->shipController->transform().position();
    Transform* world = &FindGameObject("World")->transform();
    bool found = false;
    // The empty suffix completes "OceanSpawnPoint", while 1 and 2 complete "Berth_0". Either berth
    // will do, because the fallback port draws one at random. Combinations that name no object
    // give null and are skipped.
    for (const char* suffix : {"", "1", "2"}) {
      Transform* spawn = world->Find(c.expectedSpawn + suffix);
      if (spawn && std::abs(spawn->position().x - ship.x) < 1e-2f && std::abs(spawn->position().z - ship.z) < 1e-2f)
        found = true;
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(Logged("Atlantis_Europe"), c.warned);
  }
}

TEST_F(GameBoot, InAMissionTheManagerLeavesTheShipToTheMission) {
  Mission(0);
  ASSERT_TRUE(Boot("GameScene"));
  ASSERT_TRUE(GameManager::instance && GameManager::instance->shipController);
  // Still at the origin, the ship has not been moved to a berth.
  EXPECT_EQ(GameManager::instance->shipController->transform().position().x, 0);
  EXPECT_EQ(GameManager::instance->shipController->transform().position().z, 0);
  EXPECT_EQ(FadeTransition::alphaTarget, 0.0f);  // the fade-in still comes
}

}  // namespace
