// One world, drawn or not: a run in a window and a headless run of the same
// frames build the same objects and components, and the headless scene holds
// every object's own drawing (without anything on a GPU).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameRunner.h"
#include "app/StartOverrides.h"
#include "camera/CameraController.h"
#include "ocean/OceanManagerNew.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/CameraComponent.h"
#include "platform/render/LensFlare.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OceanRenderer.h"
#include "platform/render/SkyDome.h"
#include "platform/store/Store.h"
#include "scene/SceneSetUp.h"
#include "scene/VoyageChoice.h"
#include "support/RunCommand.h"
#include "support/RunSummary.h"
#include "vessel/ShipController.h"
#include "visuals/VesselVisual.h"
#include "weather/WeatherSystem.h"

namespace bm {
namespace {

Json SummaryOf(const std::string& env, const std::string& args, const std::string& name) {
  return bm::testing::RunForSummary(env, args, "one-scene", name);
}

TEST(OneScene, AWindowAndAHeadlessRunOfTheSameFramesHoldTheSameObjectsAndComponents) {
  if (std::getenv("BM_SKIP_GL_TESTS")) GTEST_SKIP() << "no OpenGL 3.3 context (BM_SKIP_GL_TESTS is set)";
  for (const char* voyage : {"--free-sailing Default_Europe --vessel derom", "--mission 1"}) {
    SCOPED_TRACE(voyage);
    const std::string run = std::string("--frames 150 --seed 7 ") + voyage;
    const Json headless = SummaryOf("", "--headless " + run, "headless");
    const Json window = SummaryOf("SDL_VIDEODRIVER=offscreen", run, "window");
    ASSERT_TRUE(headless.is_object() && window.is_object());
    EXPECT_FALSE(headless["setUpFrame"].is_null());
    EXPECT_GT(headless["objects"].get<int>(), 100) << "the game scene, its ship and its world";
    EXPECT_EQ(window["objects"], headless["objects"]);
    EXPECT_EQ(window["components"], headless["components"]);
    EXPECT_EQ(window["sceneHash"], headless["sceneHash"]) << "the same objects, names, activity and component types";
  }
}

// A plain start run headless in this process, the way the program starts one.
struct HeadlessStart : ::testing::Test {
  HeadlessStart() {
    SetStore(KeyValueStore::InMemory());
    Random::Seed(7);
  }
  ~HeadlessStart() override {
    ResetStore();
    SkyDome::hourOverride.reset();
  }
  // Runs until the game scene is set up, then `more` frames.
  void Start(const LaunchOptions& options, int more) {
    ASSERT_EQ(StoreVoyage(VoyageChoice{}), "");
    overrides.emplace(options);
    overrides->BeforeScene();
    ASSERT_TRUE(StartFirstScene(engine, kSeaScene));
    for (int i = 0; i < 300 && !engine.System<SceneSetUp>().last; ++i) Frame();
    ASSERT_TRUE(engine.System<SceneSetUp>().last) << "the game scene was never set up";
    for (int i = 0; i < more; ++i) Frame();
  }
  void Frame() {
    engine.Frame(kHeadlessFrameSeconds);
    overrides->AfterFrame(engine);
  }
  std::optional<StartOverrides> overrides;
  Engine engine;
};

TEST_F(HeadlessStart, EveryObjectBringsItsOwnDrawing) {
  Start(LaunchOptions{}, 2);
  // The scene its camera, which rides with what it follows.
  Camera* camera = Camera::main();
  ASSERT_TRUE(camera);
  ASSERT_TRUE(CameraController::instance);
  EXPECT_EQ(&camera->gameObject(), &CameraController::instance->gameObject());
  ASSERT_TRUE(ShipController::instance);
  EXPECT_EQ(camera->follows.get(), &ShipController::instance->transform());
  // The wave field its surface.
  ASSERT_TRUE(OceanManagerNew::instance);
  EXPECT_TRUE(OceanManagerNew::instance->gameObject().GetComponent<OceanRenderer>());
  // The weather its sky, dome and flare, made as the menu would have made it.
  ASSERT_TRUE(WeatherSystem::instance);
  ASSERT_TRUE(SkyDome::instance);
  EXPECT_EQ(SkyDome::instance->transform().parent(), &WeatherSystem::instance->transform());
  EXPECT_TRUE(LensFlare::instance);
  // The vessel its model: the drawn hull, and its lamps.
  const GameObject& ship = ShipController::instance->gameObject();
  EXPECT_TRUE(ship.GetComponentInChildren<VesselVisual>());
  EXPECT_GT(ship.GetComponentsInChildren<MeshRenderer>(true).size(), 3u);
}

TEST_F(HeadlessStart, NightWindowsAreLitFromTheShipsFirstFrame) {
  LaunchOptions night;
  night.hour = 22;
  Start(night, 1);  // the ship's first frame: its first light call has run
  ASSERT_TRUE(ShipController::instance);
  ASSERT_TRUE(ShipController::instance->diffuseMat) << "the model gives the controller its hull material";
  EXPECT_FLOAT_EQ(ShipController::instance->diffuseMat->GetFloat("_EmissionStrength", 0), 1);
  Transform* windows = nullptr;
  for (MeshRenderer* r : ShipController::instance->gameObject().GetComponentsInChildren<MeshRenderer>(true))
    if (r->gameObject().name == "Windows") windows = &r->transform();
  ASSERT_TRUE(windows);
  EXPECT_FLOAT_EQ(windows->gameObject().GetComponent<MeshRenderer>()->material.GetFloat("_EmissionStrength", 0), 1)
      << "the windows glow at 22:00 from the first frame, not five seconds later";
}

}  // namespace
}  // namespace bm
