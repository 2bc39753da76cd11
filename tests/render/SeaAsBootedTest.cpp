// The sea a player sees is the sea the hull rides: the game booted as a player
// boots it (a plain start, a start in a storm, the menu and then the game), and
// the drawn surface around the ship read back beside the wave field's query.
#include <gtest/gtest.h>

#include "DrawnSea.h"
#include "GlTestContext.h"
#include "app/GameRunner.h"
#include "app/StartOverrides.h"
#include "ocean/OceanManagerNew.h"
#include "ocean/SeaStates.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/render/OceanRenderer.h"
#include "platform/render/OceanSurface.h"
#include "platform/render/SkyDome.h"
#include "platform/store/Store.h"
#include "scene/VoyageChoice.h"
#include "vessel/ShipController.h"
#include "weather/WeatherLook.h"
#include "weather/WeatherSystem.h"

namespace bm {
namespace {

class SeaAsBooted : public test::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    surface_ = OceanSurface::Create();
    ASSERT_TRUE(surface_);
    SetStore(KeyValueStore::InMemory());
    Random::Seed(7);
  }
  void TearDown() override { ResetStore(); }

  // Runs `frames` frames of a run started in `scene` (the start a command line
  // gives: a plain voyage stored, the overrides applied after each frame).
  void Run(Engine& engine, const StartOverrides& overrides, long frames) {
    LaunchOptions run;
    run.frames = frames;
    RunHeadlessFrames(engine, run, &overrides);
  }

  // The drawn sea around the ship against the query, and the sea being the weather's.
  void ExpectDrawnSeaIsTheFloatingSea(const char* start) {
    SCOPED_TRACE(start);
    OceanManagerNew* field = OceanManagerNew::instance.get();
    ShipController* ship = ShipController::instance.get();
    WeatherSystem* weather = WeatherSystem::instance.get();
    ASSERT_TRUE(field && ship && weather);
    ASSERT_TRUE(field->gameObject().GetComponent<OceanRenderer>()) << "the wave field brings its surface";
    EXPECT_EQ(field->mat, field->gameObject().GetComponent<OceanRenderer>()->material);
    ASSERT_NE(weather->weather, WeatherSystem::Weather::DEFAULT) << "free sailing draws a weather";
    const std::optional<WaveSet> preset = LoadSeaState(WeatherName(static_cast<int>(weather->weather)));
    ASSERT_TRUE(preset);
    EXPECT_EQ(field->worldScale(), preset->worldScale) << "the weather's sea state is on the wave field";
    ASSERT_TRUE(SkyDome::instance);
    EXPECT_EQ(SkyDome::instance->hour, weather->GetTime()) << "the weather's hour is the sky's";

    const test::SeaMatch m = test::MatchDrawnSea(renderer(), *surface_, *field, ship->transform().position());
    std::printf("%s (%s): drawn and queried heights around the hull, worst %.2f cm, mean %.2f cm, waves up to %.2f m\n",
                start, std::string(WeatherName(static_cast<int>(weather->weather))).c_str(), m.worst * 100,
                m.mean * 100, m.tallest);
    EXPECT_GT(m.samples, 200);
    EXPECT_GT(m.tallest, 0.3) << "the drawn sea is not a flat sheet";
    EXPECT_LT(m.worst, 0.05) << "the drawn sea differs from the sea the hull floats on";
  }

  std::unique_ptr<OceanSurface> surface_;
};

TEST_F(SeaAsBooted, PlainStartAndEveryPreset) {
  for (const char* weather : {"", "SUNNY", "CLOUDY", "PARTLY_CLOUDY", "SNOWY", "RAINY", "STORMY", "LIGHTNING"}) {
    LaunchOptions options;
    options.weather = weather;
    ASSERT_EQ(StoreVoyage(VoyageChoice{}), "");
    const StartOverrides overrides(options);
    overrides.BeforeScene();
    Engine engine;
    ASSERT_TRUE(StartFirstScene(engine, kSeaScene));
    Run(engine, overrides, 90);
    if (*weather) {
      EXPECT_EQ(EnumName(WeatherSystem::instance->weather), weather);
    }
    ExpectDrawnSeaIsTheFloatingSea(*weather ? "--weather" : "plain start");
  }
}

TEST_F(SeaAsBooted, MenuThenGame) {
  ASSERT_EQ(StoreVoyage(VoyageChoice{}), "");
  const StartOverrides overrides{LaunchOptions{}};
  overrides.BeforeScene();
  Engine engine;
  ASSERT_TRUE(StartFirstScene(engine, kMenuScene));
  Run(engine, overrides, 20);
  ASSERT_TRUE(WeatherSystem::instance) << "the menu's loader makes the weather";
  engine.LoadScene(kFirstScene);
  Run(engine, overrides, 90);
  ASSERT_EQ(engine.ActiveSceneName(), kFirstScene);
  ExpectDrawnSeaIsTheFloatingSea("menu, then the game");
}

}  // namespace
}  // namespace bm
