/*
 * Checks which resources the loader asks for, what it creates from them, and what happens when one
 * is missing, malformed or already present. Most tests point the asset root at a temporary folder
 * of minimal templates, store a selection, add a loader and run frames until load done is raised.
 * The objects in the scene and the captured log then show the result. The last tests use the
 * normal assets to follow shared objects through scene changes and to check when a sound manager
 * is made.
 */
#include <filesystem>
#include <fstream>
#include <iostream>

#include "audio/SoundsManager.h"
#include "missions/MissionManagerNew.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/render/Display.h"
#include "scene/BootFixture.h"
#include "scene/DontDestroy.h"
#include "store/TempDir.h"
#include "vessel/ShipController.h"
#include "weather/WeatherSystem.h"

using namespace bm;
using bm::test::BootFixture;

namespace {

using LoadType = Loader::LoadType;

TEST(LoadList, DependsOnTheSceneTheModeAndTheSelections) {
  struct Case {
    LoadType type;
    GameMode mode;
    std::string ship;
    int mission;
    std::vector<std::string> expected;
  };
  // The order within each list is compared too. The ship and mission take part in the game scene
  // only, and the mission only in mission mode.
  const std::vector<Case> cases = {
      {LoadType::GAME_SCENE, GameMode::FREE_SAILING, "greyhond", 8,
       {"FadeTransition", "Utils/GameManager", "Ships/greyhond"}},
      {LoadType::GAME_SCENE, GameMode::MISSION, "derom", 8,
       {"FadeTransition", "Utils/GameManager", "Ships/derom", "New Missions/Mission 09"}},
      {LoadType::GAME_SCENE, GameMode::MISSION, "derom", 9,
       {"FadeTransition", "Utils/GameManager", "Ships/derom", "New Missions/Mission 10"}},
      {LoadType::GAME_SCENE, GameMode::MISSION, "hadri", 0,
       {"FadeTransition", "Utils/GameManager", "Ships/hadri", "New Missions/Mission 01"}},
      {LoadType::MAIN_MENU, GameMode::MISSION, "hadri", 3, {"WeatherSystem", "FadeTransition"}},
      {LoadType::MAIN_MENU, GameMode::FREE_SAILING, "hadri", 3, {"WeatherSystem", "FadeTransition"}},
      {LoadType::LOAD_SCENE, GameMode::MISSION, "hadri", 3, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ship + " " + std::to_string(c.mission));
    EXPECT_EQ(Loader::LoadList(c.type, c.mode, c.ship, c.mission), c.expected);
  }
  // The selection counts from 0 and the resource names from 1, padded to two digits: 6 gives
  // "Mission 07", while 99 runs on to "Mission 100".
  EXPECT_EQ(Loader::MissionResource(6), "New Missions/Mission 07");
  EXPECT_EQ(Loader::MissionResource(99), "New Missions/Mission 100");
}

// A loader of its own assets: minimal templates, and a mission catalogue.
struct OwnAssets : BootFixture {
  test::TempDir dir;
  // Read while the fixture is constructed, before SetUp changes the root, so TearDown can put the
  // old one back.
  std::filesystem::path previous = Resources::AssetRoot();
  void SetUp() override {
    Resources::SetAssetRoot(dir.path());
    // Templates already cached from the normal assets would otherwise be used in place of the ones
    // written below. TearDown clears the cache again for the same reason, the other way round.
    Resources::ClearTemplateCache();
    Write("FadeTransition.json", R"({"name": "FadeTransition", "components": [{"type": "FadeTransition"}]})");
    Write("WeatherSystem.json", R"({"name": "WeatherSystem", "components": [{"type": "WeatherSystem"}]})");
    Write("Utils/GameManager.json", R"({"name": "GameManager", "components": [{"type": "GameManager"}]})");
    Write("Ships/tug.json", R"({"name": "tug"})");
    Write("Ships/greyhond.json", R"({"name": "greyhond"})");
    // This is the only mission template, so a test that wants its mission to load selects 8, and
    // any other selection meets a missing resource.
    Write("New Missions/Mission 09.json",
          R"({"name": "Mission 09", "components": [{"type": "MissionManagerNew"}]})");
    // Entry i is named "M" plus i and is worth 100 * i XP, so a test can tell which entry was
    // used: selection 8 must give M9 with 900 XP.
    std::string missions = "<MissionCollection><Missions>";
    for (int i = 1; i <= 10; ++i)
      missions += "<Mission name=\"M" + std::to_string(i) +
                  "\" info=\"\" recomendedVessel=\"tug\" reward=\"NULL\"><XP>" + std::to_string(100 * i) +
                  "</XP><RequiredStars>0</RequiredStars></Mission>";
    Write("Missions.xml", missions + "</Missions></MissionCollection>");
    Write("Ships.xml", "<ShipCollection><Ships><Ship name=\"tug\"><Mass>1000</Mass><MaxSpeed>5</MaxSpeed>"
                       "</Ship></Ships></ShipCollection>");
  }
  void TearDown() override {
    Resources::SetAssetRoot(previous);
    Resources::ClearTemplateCache();
  }
  void Write(const std::string& rel, const std::string& text) {
    auto p = dir / rel;
    std::filesystem::create_directories(p.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before anything loads it.
    std::ofstream(p) << text;
  }
  // The loader reads its type on its first frame, so the caller must not run a frame before this
  // returns. Selections are stored before the call.
  Loader* NewLoader(LoadType type) {
    Loader* loader = CreateGameObject("Loader")->AddComponent<Loader>();
    loader->loadType = type;  // read on the loader's first frame
    return loader;
  }
};

TEST_F(OwnAssets, AMalformedMissionCatalogueIsToldByFileAndTheMissionStillLoads) {
  // The single entry lacks the recomendedVessel attribute, which makes the whole catalogue
  // unusable. The mission template itself is intact, so the mission object should still appear.
  Write("Missions.xml", "<MissionCollection><Missions><Mission name=\"M1\" info=\"\" reward=\"NULL\">"
                        "<XP>100</XP><RequiredStars>0</RequiredStars></Mission></Missions></MissionCollection>");
  Mission(8, "tug");
  NewLoader(LoadType::GAME_SCENE);
  ASSERT_TRUE(RunUntilLoaded());
  ASSERT_TRUE(MissionManagerNew::instance);
  EXPECT_EQ(MissionManagerNew::instance->missionItem.reward, "NULL");  // an empty entry: no reward
  // Entries are counted from 0, and the line is 1 because the whole catalogue is written without a
  // line break.
  EXPECT_TRUE(Logged("\"Missions.xml\" not loaded: Missions entry 0 (line 1) has no attribute \"recomendedVessel\""));
  Frames(30);  // and the scene runs on
}

TEST_F(OwnAssets, AMissionIsCreatedWithItsCatalogueEntryBeforeLoadDone) {
  Mission(8, "tug");
  std::vector<std::string> seen;
  int owner = 0;  // not the fixture: RunUntilLoaded subscribes that
  // Records what exists at the moment load done is raised, since looking afterwards could not show
  // that the mission already had its entry by then.
  Loader::onLoadDone.Subscribe(&owner, [&] {
    MissionManagerNew* m = MissionManagerNew::instance.get();
    seen.push_back(m ? m->missionItem.name : "none");
    seen.push_back(FindGameObject("tug(Clone)") ? "ship" : "no ship");
    seen.push_back(GameManager::instance ? "set up" : "no game manager");
  });
  // Set to values the loader does not use, so the checks below can only pass if the loader changed
  // them.
  Display::SetTargetFrameRate(60);
  Display::SetVSyncCount(1);
  Loader* loader = NewLoader(LoadType::GAME_SCENE);
  EXPECT_EQ(Loader::instance.get(), loader);
  // No frame has run yet, so the instance and the display settings must be in place as soon as the
  // component is added.
  EXPECT_EQ(Display::TargetFrameRate(), 30);
  EXPECT_EQ(Display::VSyncCount(), 0);
  EXPECT_TRUE(RunUntilLoaded());
  EXPECT_EQ(loader->pathToLoad.size(), 4u);
  // The handler refers to local variables of this test and the event outlives them, so it must be
  // removed before the test ends.
  Loader::onLoadDone.Unsubscribe(&owner);
  // This handler subscribed before the game manager existed, so it runs first.
  EXPECT_EQ(seen, (std::vector<std::string>{"M9", "ship", "no game manager"}));
  EXPECT_TRUE(GameManager::instance);
  EXPECT_EQ(loader->listLoadedObj.size(), 4u);
  EXPECT_EQ(MissionManagerNew::instance->missionItem.xp, 900);
  Frames(3);
  EXPECT_EQ(Count<MissionManagerNew>(), 1);  // raised once, created once
}

TEST_F(OwnAssets, AMissingResourceLeavesAGapAndTheRestIsCreated) {
  Mission(3, "tug");  // there is no "Mission 04"
  Loader* loader = NewLoader(LoadType::GAME_SCENE);
  EXPECT_TRUE(RunUntilLoaded());
  // The list keeps a slot for each requested path, so indexes still match the request order and
  // the missing mission is an empty entry at index 3. Load done is raised all the same.
  ASSERT_EQ(loader->listLoadedObj.size(), 4u);
  EXPECT_FALSE(loader->listLoadedObj[3]);
  EXPECT_TRUE(Logged("New Missions/Mission 04"));
  EXPECT_TRUE(FindGameObject("tug(Clone)"));
  EXPECT_TRUE(GameManager::instance);
}

// The request for the unknown ship is logged, then the greyhond template written by SetUp takes
// its place, so the scene still has a ship.
TEST_F(OwnAssets, AVesselWithoutTemplateIsReplacedByTheDefaultOne) {
  FreeSailing("Default_Europe", "schooner");
  NewLoader(LoadType::GAME_SCENE);
  EXPECT_TRUE(RunUntilLoaded());
  EXPECT_TRUE(Logged("Ships/schooner"));
  EXPECT_TRUE(FindGameObject("greyhond(Clone)"));
}

TEST_F(OwnAssets, ASurvivingFadeIsNotDuplicated) {
  FreeSailing("Default_Europe", "tug");
  // Stands in for a fade carried over from an earlier scene. The loader's list still names
  // FadeTransition, so it has to notice this one instead of creating a second.
  Instantiate(*Resources::LoadTemplate("FadeTransition"));
  NewLoader(LoadType::GAME_SCENE);
  EXPECT_TRUE(RunUntilLoaded());
  EXPECT_EQ(Count<FadeTransition>(), 1);
}

TEST_F(OwnAssets, OneWeatherIsKeptAndSurplusOnesAreRemoved) {
  struct Case {
    int before;
    int after;
  };
  for (Case c : {Case{0, 1}, Case{1, 1}, Case{3, 1}}) {
    SCOPED_TRACE(c.before);
    // Each case starts from no weather at all. The frame after it lets the destruction finish, or
    // leftovers would be counted among the new objects.
    for (WeatherSystem* w : FindObjectsOfType<WeatherSystem>(true)) Destroy(&w->gameObject());
    Frames(1);
    std::vector<GameObject*> made;
    for (int i = 0; i < c.before; ++i) made.push_back(Instantiate(*Resources::LoadTemplate("WeatherSystem")));
    NewLoader(LoadType::MAIN_MENU);
    EXPECT_TRUE(RunUntilLoaded());
    // Surplus objects are destroyed during loading and need this frame to disappear before the
    // count.
    Frames(1);
    EXPECT_EQ(Count<WeatherSystem>(), c.after);
    if (!made.empty()) {
      EXPECT_TRUE(made.back()->IsAlive());  // the last one found stays
    }
  }
}

TEST_F(BootFixture, MenuAndGameKeepOneFadeOneWeatherAndOneSoundManagerAcrossSceneChanges) {
  FreeSailing("Default_Europe");
  ASSERT_TRUE(Boot("MenuScene"));
  for (const char* scene : {"GameScene", "MenuScene", "GameScene", "MenuScene"}) {
    SCOPED_TRACE(scene);
    // The scene change is only requested here and takes place in the next frame, unlike in Boot,
    // which loads at once. The name is checked before waiting for the loader.
    engine.LoadScene(scene);
    Frames(1);
    ASSERT_EQ(engine.ActiveSceneName(), scene);
    ASSERT_TRUE(RunUntilLoaded());
    Frames(1);
    EXPECT_EQ(Count<FadeTransition>(), 1);
    EXPECT_EQ(Count<WeatherSystem>(), 1);
    EXPECT_EQ(Count<SoundsManager>(), 1);
    // Counted by tag as well as by component, because the tag is what decides whether another
    // sound manager gets created.
    EXPECT_EQ(static_cast<int>(FindGameObjectsWithTag("SoundsManager").size()), 1);
    EXPECT_EQ(Count<Loader>(), 1);
    // The game manager belongs to the game scene, so it must be gone again on each return to the
    // menu.
    EXPECT_EQ(Count<GameManager>(), std::string(scene) == "GameScene" ? 1 : 0);
  }
}

TEST_F(BootFixture, TheSoundManagerIsCreatedOnlyWhenNoneIsTagged) {
  GameObject* own = CreateGameObject("MySounds");
  // The object has the tag but no SoundsManager component, which shows that the tag alone prevents
  // a second one.
  own->tag = "SoundsManager";
  CreateGameObject("Guard")->AddComponent<DontDestroy>();
  EXPECT_EQ(FindGameObjectsWithTag("SoundsManager").size(), 1u);
  Destroy(own);
  // The destroyed object must be gone before the second guard is added, or its tag would still be
  // found and nothing would be created.
  Frames(1);
  CreateGameObject("Guard2")->AddComponent<DontDestroy>();
  // No frame runs after the guard is added, so the sound manager must be created while the
  // component is being added.
  GameObject* made = FindWithTag("SoundsManager");
  ASSERT_TRUE(made);
  EXPECT_EQ(made->name, "SoundsManager(Clone)");
  EXPECT_TRUE(made->survivesSceneChange());
  EXPECT_TRUE(made->GetComponent<SoundsManager>());
}

}  // namespace
