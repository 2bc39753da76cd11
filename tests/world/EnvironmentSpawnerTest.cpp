/*
 * Checks which land tiles are shown around a ship, which port is chosen as nearest, and when its
 * harbour model is created, swapped or removed. Each test places tiles and anchors through the
 * fixture, runs Begin once so the spawner starts, and then moves an imaginary ship with UpdateAt.
 * Harbour models are small JSON templates written to a temporary assets folder, so loading takes
 * the normal path through Resources. The asset root and the template cache are shared by the
 * process, so the fixture sets them up before a test and puts them back after it. The last test
 * uses a real ship object and the spawner's own timer instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "world/EnvironmentSpawner.h"
#include "vessel/ShipController.h"

using namespace bm;

namespace {

// Thirty of these make one second, which the timer test counts on.
constexpr double kFrame = 1.0 / 30.0;

// A small world built in code: tiles and anchors placed by each test, harbour
// models as templates in a temporary assets folder.
struct World : ::testing::Test {
  // The process id and the test's name keep tests that run in parallel out of each other's
  // folders.
  std::filesystem::path root = std::filesystem::temp_directory_path() /
                               ("bm-world-" + std::to_string(::getpid()) + "-" +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // Read while the fixture is being built, before SetUp changes the root, so TearDown can restore
  // it.
  std::filesystem::path previousRoot = Resources::AssetRoot();
  // Declared before the capture that writes into it, and the capture before the engine, so
  // messages logged while the engine shuts down still have a living list to go to.
  std::vector<std::string> log;
  LogCapture capture{[this](LogLevel, std::string_view m) { log.emplace_back(m); }};
  Engine engine;
  GameObject* worldObject = CreateGameObject("World");
  EnvironmentSpawner* spawner = nullptr;
  std::vector<GameObject*> groups;

  void SetUp() override {
    std::filesystem::create_directories(root);
    Resources::SetAssetRoot(root);
    Resources::ClearTemplateCache();
    // Created in the order of the region names, so a region's index finds both its group here and
    // its entry in the spawner's port list.
    for (std::string_view region : EnvironmentSpawner::kRegionNames)
      groups.push_back(CreateGameObject(std::string(region) + "Ports", &worldObject->transform()));
    spawner = worldObject->AddComponent<EnvironmentSpawner>();
    // Port indexes this list by region, so it needs its full size before the first anchor is
    // added.
    spawner->listPorts.resize(EnvironmentSpawner::kRegionNames.size());
  }
  void TearDown() override {
    Resources::SetAssetRoot(previousRoot);
    Resources::ClearTemplateCache();
    std::filesystem::remove_all(root);
  }
  Transform* Tile(Vec3 position) {
    GameObject* tile = CreateGameObject("Tile", &worldObject->transform());
    tile->transform().SetPosition(position);
    spawner->worldTransform.emplace_back(&tile->transform());
    return &tile->transform();
  }
  // An anchor of region `region` with a harbour model authored at its position.
  Transform* Port(int region, const std::string& name, Vec3 position, bool withModel = true) {
    GameObject* anchor = CreateGameObject(name, &groups[region]->transform());
    anchor->transform().SetPosition(position);
    spawner->listPorts[region].portTransform.emplace_back(&anchor->transform());
    // One entry per anchor, even if empty, keeps the two lists parallel.
    spawner->listPorts[region].spawnPoints.emplace_back();
    if (withModel) WriteModel(region, name, position);
    return &anchor->transform();
  }
  void WriteModel(int region, const std::string& name, Vec3 position) {
    auto file = root / "Ports" / std::string(EnvironmentSpawner::kRegionNames[region]) / (name + ".json");
    std::filesystem::create_directories(file.parent_path());
    // The model carries the anchor's world position and a yaw of 90 degrees, which the swap test
    // looks for afterwards. The stream is a temporary, so the file is closed before anything loads
    // it. Names go in unescaped and must be plain.
    std::ofstream(file) << R"({"name": ")" << name << R"(", "tag": "Port", "position": [)" << position.x << ", "
                        << position.y << ", " << position.z
                        << R"(], "rotation": [0, 90, 0], "children": [{"name": "PortArea", "tag": "Port"}]})";
  }
  void Begin() { engine.Frame(kFrame); }  // the spawner's first frame
  // One update at `ship`, then the end of the frame (destroyed models are released).
  void UpdateAt(Vec3 ship) {
    // Calls the update directly, past the one-second timer and without a ship object.
    spawner->UpdateAt(ship);
    engine.Frame(kFrame);
  }
  // Skips a model that is destroyed but not yet released, and returns null if no other stands
  // under the anchor.
  GameObject* ModelOf(Transform* anchor) const {
    for (Transform* child : anchor->children())
      if (child->gameObject().CompareTag("Port") && child->gameObject().IsAlive()) return &child->gameObject();
    return nullptr;
  }
};

TEST_F(World, TilesWithinTwentyKilometresAreShownAndFartherOnesHidden) {
  Transform* atLimit = Tile(Vec3(20000, 0, 0));
  Transform* beyond = Tile(Vec3(0, 0, -20001));
  Transform* near = Tile(Vec3(5000, 0, 5000));
  Begin();
  UpdateAt(Vec3(0));
  EXPECT_TRUE(atLimit->gameObject().activeSelf());
  EXPECT_FALSE(beyond->gameObject().activeSelf());
  EXPECT_TRUE(near->gameObject().activeSelf());
  // From here the first tile is 25000 m away, the southern one 5001 m and the third about 20616 m.
  // A hidden tile has to come back when the ship nears it.
  UpdateAt(Vec3(0, 0, -15000));  // now the southern tile is near and the others far
  EXPECT_FALSE(atLimit->gameObject().activeSelf());
  EXPECT_TRUE(beyond->gameObject().activeSelf());
}

TEST_F(World, OfAnchorsAtTheSameDistanceTheFirstInRegionOrderWins) {
  // Land within reach; without it no port would be looked for.
  Tile(Vec3(0, 0, 1000));
  struct Case {
    std::vector<std::tuple<int, std::string, Vec3>> ports;
    std::string chosen, region;
  };
  // In the first row both ports lie 3000 m away and the one listed second wins, because its region
  // index is 0 and not 2. In the last row a single metre decides, 3999 against 4000.
  const std::vector<Case> cases = {
      {{{2, "Later", Vec3(0, 0, 3000)}, {0, "First", Vec3(3000, 0, 0)}}, "First", "Asia"},
      {{{3, "West", Vec3(-3000, 0, 0)}, {3, "East", Vec3(3000, 0, 0)}}, "West", "NorthAmerica_01"},
      {{{6, "Far", Vec3(0, 0, 4000)}, {4, "Near", Vec3(0, 0, -3999)}}, "Near", "NorthAmerica_02"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    // Anchors of earlier rows stay in the scene but are no longer listed, so they cannot be
    // chosen.
    for (auto& group : spawner->listPorts) group = {};
    for (const auto& [region, name, position] : c.ports) Port(region, name, position, false);
    Begin();
    spawner->UpdateAt(Vec3(0));
    ASSERT_TRUE(spawner->portToSpawn);
    EXPECT_EQ(spawner->portToSpawn->gameObject().name, c.chosen);
    EXPECT_EQ(spawner->portName, c.region);
  }
}

TEST_F(World, SailingFromOnePortToAnotherSwapsTheModelInOneUpdate) {
  Tile(Vec3(0, 0, 1000));
  Transform* a = Port(2, "Alpha", Vec3(-2000, 0, 0));
  Transform* b = Port(2, "Bravo", Vec3(2000, 0, 0));
  Begin();
  UpdateAt(Vec3(-1500, 0, 0));
  GameObject* modelA = ModelOf(a);
  ASSERT_TRUE(modelA);
  EXPECT_EQ(modelA->name, "Alpha(Clone)");
  EXPECT_EQ(modelA->transform().parent(), a);
  // Authored where it stands: the template's world pose is kept under the anchor.
  EXPECT_NEAR(glm::distance(modelA->transform().position(), Vec3(-2000, 0, 0)), 0, 1e-3);
  EXPECT_NEAR(modelA->transform().eulerAngles().y, 90, 1e-3);
  EXPECT_TRUE(spawner->hasPort);

  UpdateAt(Vec3(-1000, 0, 0));  // still nearest: nothing new
  EXPECT_EQ(ModelOf(a), modelA);
  EXPECT_EQ(b->childCount(), 0);

  // The reference turns empty once its object is destroyed, which the raw pointer cannot show.
  Ref<GameObject> oldModel(modelA);
  // Alpha is now 2100 m away and Bravo 1900 m. Both are within the 5000 m at which a model may
  // stand, so the swap comes from Bravo being nearer.
  UpdateAt(Vec3(100, 0, 0));
  EXPECT_FALSE(oldModel);
  ASSERT_TRUE(ModelOf(b));
  EXPECT_EQ(spawner->instancedTransform.get(), &ModelOf(b)->transform());
  EXPECT_TRUE(spawner->hasPort);
}

TEST_F(World, FarFromEveryPortNoModelStandsAndNoneIsBuiltForTheStep) {
  Tile(Vec3(0, 0, 10000));
  Transform* port = Port(0, "Lonely", Vec3(0, 0, 6000));
  Begin();
  // 5500 m from the anchor: the model would be removed again in the same step, so
  // it is not even made (no object waits for the end of the frame to go).
  const std::size_t objects = engine.objectCount();
  // Called without the frame that the fixture's helper adds: an object made and destroyed in this
  // step would still be counted.
  spawner->UpdateAt(Vec3(0, 0, 500));
  EXPECT_EQ(engine.objectCount(), objects);
  EXPECT_FALSE(spawner->hasPort);
  engine.Frame(kFrame);
  EXPECT_FALSE(ModelOf(port));
  UpdateAt(Vec3(0, 0, 1000));  // exactly 5000 m: it stays
  EXPECT_TRUE(ModelOf(port));
  EXPECT_TRUE(spawner->hasPort);
  // One metre farther, 5001 m, and the model goes.
  UpdateAt(Vec3(0, 0, 999));
  EXPECT_FALSE(ModelOf(port));
  EXPECT_FALSE(spawner->hasPort);
}

TEST_F(World, WithNoLandInReachNothingIsCreatedButAStandingModelIsStillRemoved) {
  Tile(Vec3(0, 0, 0));
  Transform* port = Port(1, "Harbour", Vec3(0, 0, 2000));
  Begin();
  UpdateAt(Vec3(0, 0, 1000));
  ASSERT_TRUE(ModelOf(port));
  // The ship is 30000 m from the only tile and 28000 m from the harbour, so the removal must not
  // depend on land being in reach.
  UpdateAt(Vec3(0, 0, 30000));  // every tile hidden; the model is far
  EXPECT_FALSE(ModelOf(port));
  EXPECT_FALSE(spawner->hasPort);
  UpdateAt(Vec3(0, 0, 30000));
  UpdateAt(Vec3(0, 0, 24000));  // still more than 20 km from the tile
  EXPECT_FALSE(ModelOf(port));
}

TEST_F(World, AMissingHarbourModelIsReportedAndTriedAgainNextUpdate) {
  Tile(Vec3(0, 0, 0));
  Transform* port = Port(5, "Ghost", Vec3(0, 0, 1000), false);
  Begin();
  UpdateAt(Vec3(0, 0, 500));
  EXPECT_FALSE(ModelOf(port));
  EXPECT_FALSE(spawner->hasPort);
  bool named = false;
  for (const auto& line : log) named |= line.find("Ports/Africa/Ghost") != std::string::npos;
  EXPECT_TRUE(named);
  // The port stays chosen although no model could be made for it.
  EXPECT_TRUE(spawner->portToSpawn);
  // The model arrives later: the next update creates it.
  WriteModel(5, "Ghost", Vec3(0, 0, 1000));
  // Makes the next load go back to the folder, where the file now exists.
  Resources::ClearTemplateCache();
  UpdateAt(Vec3(0, 0, 500));
  EXPECT_TRUE(ModelOf(port));
}

TEST_F(World, UpdatesOncePerSecondOnlyWhileThePlayerShipExists) {
  Tile(Vec3(0, 0, 0));
  Transform* port = Port(2, "Home", Vec3(0, 0, 1000));
  Begin();
  for (int i = 0; i < 60; ++i) engine.Frame(kFrame);
  // The timer stands at its full interval, so an update is due as soon as a ship appears.
  EXPECT_EQ(spawner->updateTime, spawner->updateRate);  // no ship: nothing counts
  EXPECT_EQ(EnvironmentSpawner::instance.get(), spawner);

  // A ship appears: the next frame updates at once, then once a second.
  GameObject* shipObject = CreateGameObject("greyhond(Clone)");
  shipObject->AddComponent<ShipController>();
  shipObject->transform().SetPosition(Vec3(0, 0, 800));
  engine.Frame(kFrame);
  EXPECT_EQ(spawner->playerPos, Vec3(0, 0, 800));
  EXPECT_TRUE(ModelOf(port));
  shipObject->transform().SetPosition(Vec3(0, 0, 900));
  // With 29 frames the second is not yet full and the old position stands; the thirtieth frame
  // brings the update.
  for (int i = 0; i < 29; ++i) engine.Frame(kFrame);
  EXPECT_EQ(spawner->playerPos, Vec3(0, 0, 800));
  engine.Frame(kFrame);
  EXPECT_EQ(spawner->playerPos, Vec3(0, 0, 900));
}

}  // namespace
