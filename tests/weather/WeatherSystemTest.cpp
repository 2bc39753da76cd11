// The weather of a run as the player gets it: a plain start run headless in
// this process (the weather, its sky and its snow, rain and lightning made as
// the menu's loader makes them), and headless runs of the program read through
// their summary.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "app/GameRunner.h"
#include "app/StartOverrides.h"
#include "audio/SoundsManager.h"
#include "ocean/OceanManagerNew.h"
#include "ocean/SeaStates.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/CameraComponent.h"
#include "platform/render/LensFlare.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkyDome.h"
#include "platform/store/Store.h"
#include "scene/SceneSetUp.h"
#include "scene/VoyageChoice.h"
#include "support/RunCommand.h"
#include "support/RunSummary.h"
#include "vessel/ShipController.h"
#include "weather/WeatherLook.h"
#include "weather/WeatherSystem.h"

namespace bm {
namespace {

using W = WeatherSystem::Weather;

// Each test on this fixture goes through Start, which boots the sea scene and leaves the weather
// system in w. Frame and Seconds then advance time, and Shown and ExpectSea read back the result.
// Time moves only in Frame, so a check made straight after SetWeather sees what that call did by
// itself.
struct WeatherRun : ::testing::Test {
  // The body runs after the members are built: the engine exists, but no scene is loaded yet, so
  // the store and the random sequence are in place before Start uses them.
  WeatherRun() {
    SetStore(KeyValueStore::InMemory());
    Random::Seed(7);
  }
  // The hour override is static and outlives the fixture, so it is cleared here or it would carry
  // over into the next test of the process.
  ~WeatherRun() override {
    ResetStore();
    SkyDome::hourOverride.reset();
  }
  // A plain start with `weather` (a name, or "" for the drawn one), until its
  // game scene is set up and `more` frames after.
  void Start(const std::string& weather, int more = 2) {
    ASSERT_EQ(StoreVoyage(VoyageChoice{}), "");
    LaunchOptions options;
    options.weather = weather;
    overrides.emplace(options);
    overrides->BeforeScene();
    ASSERT_TRUE(StartFirstScene(engine, kSeaScene));
    // The wait is bounded: a scene that never finishes its set-up ends in the assertion below
    // after 300 frames, not in an endless loop.
    for (int i = 0; i < 300 && !engine.System<SceneSetUp>().last; ++i) Frame();
    ASSERT_TRUE(engine.System<SceneSetUp>().last) << "the game scene was never set up";
    for (int i = 0; i < more; ++i) Frame();
    w = WeatherSystem::instance.get();
    ASSERT_TRUE(w);
    // The order of this list is fixed and the tests index it by number: 0 is snow, 1 is rain, 2 is
    // lightning.
    ASSERT_EQ(w->listWeatherObj.size(), 3u);
    for (const auto& o : w->listWeatherObj) ASSERT_TRUE(o) << "snow, rain and lightning are made";
  }
  void Frame() {
    engine.Frame(kHeadlessFrameSeconds);
    overrides->AfterFrame(engine);
  }
  // Rounds to the nearest whole frame, so a quotient that lands just under an integer does not
  // lose a frame.
  void Seconds(double s) {
    for (int i = 0; i < std::lround(s / kHeadlessFrameSeconds); ++i) Frame();
  }
  bool Shown(std::size_t i) const { return w->listWeatherObj[i]->activeSelf(); }
  // The expected sea is loaded under the preset's own name and not copied into the test, so
  // retuning a sea state needs no change here.
  static WaveSet Sea(W preset) { return *LoadSeaState(WeatherName(static_cast<int>(preset))); }
  // Compares exactly, without a tolerance: a sea that is only partly applied, or still blending
  // from the last one, fails.
  static void ExpectSea(const WaveSet& want) {
    const OceanManagerNew* field = OceanManagerNew::instance.get();
    ASSERT_TRUE(field);
    EXPECT_EQ(field->worldScale(), want.worldScale);
    EXPECT_EQ(field->speedMultiplier(), want.speedMultiplier);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(field->waves()[i].steepness, want.waves[i].steepness) << "wave " << i;
      EXPECT_EQ(field->waves()[i].waveLength, want.waves[i].waveLength) << "wave " << i;
    }
  }

  // Declared before the engine and so destroyed after it. It is optional because the launch
  // options are known only once Start is called.
  std::optional<StartOverrides> overrides;
  Engine engine;
  // Not owned; null until Start has found the scene's instance.
  WeatherSystem* w = nullptr;
};

struct SkyValues {
  float size, coverage, opacity, brightness;
  friend bool operator==(const SkyValues&, const SkyValues&) = default;
};
// Needs a living sky dome, so a test that may have destroyed it has to check the instance first.
SkyValues SkyNow() {
  const SkyDome* s = SkyDome::instance.get();
  return {s->cloudSize, s->cloudCoverage, s->cloudOpacity, s->atmosphereBrightness};
}

// The presets are applied one after another in a single run, so each row also checks that the row
// before it was cleared away: LIGHTNING follows STORMY and must switch the rain off again while
// keeping the bolts.
TEST_F(WeatherRun, EachPresetShowsItsObjectsItsSkyAndItsSea) {
  Start("");
  struct Case {
    W preset;
    bool snow, rain, lightning, particleCamera;
    float cloudSize, atmosphere, rainEmission;  // rainEmission < 0: not set by the preset
  };
  const Case cases[] = {
      {W::SUNNY, false, false, false, false, 1, 1, -1},
      {W::CLOUDY, false, false, false, false, 1, 1, -1},
      {W::PARTLY_CLOUDY, false, false, false, false, 1, 1, -1},
      {W::SNOWY, true, false, false, true, 1, 0.8f, -1},
      {W::RAINY, false, true, false, true, 1, 0.8f, 100},
      {W::STORMY, false, true, true, true, 20, 0.5f, 500},
      {W::LIGHTNING, false, false, true, false, 20, 0.5f, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.preset)));
    w->SetWeather(c.preset);
    EXPECT_EQ(w->weather, c.preset);
    EXPECT_EQ(Shown(0), c.snow);
    EXPECT_EQ(Shown(1), c.rain);
    EXPECT_EQ(Shown(2), c.lightning);
    ASSERT_TRUE(w->particleCamTransform);
    EXPECT_EQ(w->particleCamTransform->gameObject().activeSelf(), c.particleCamera);
    EXPECT_EQ(SkyDome::instance->cloudSize, c.cloudSize);
    EXPECT_EQ(SkyDome::instance->atmosphereBrightness, c.atmosphere);
    // Rows with -1 skip this check, as the rate left by an earlier preset may still stand there.
    if (c.rainEmission >= 0) {
      EXPECT_EQ(w->rainParticles()->emission().rateOverTime, c.rainEmission);
    }
    ExpectSea(Sea(c.preset));
    Frame();
  }
}

struct WeatherWithout : WeatherRun, ::testing::WithParamInterface<const char*> {};

TEST_P(WeatherWithout, SetWeatherChangesNothing) {
  // SUNNY shows none of the three objects and has a cloud size of 1, while STORMY would show two
  // of them and set 20, so even a half-applied change is noticed.
  Start("SUNNY");
  const std::string missing = GetParam();
  if (missing == "sky") Destroy(&SkyDome::instance->gameObject());
  else Destroy(&OceanManagerNew::instance->gameObject());
  // Lets the destruction finish, so that the instance checks below see which of the two is left.
  Frame();
  // Only the survivor can be recorded and compared; for the destroyed one the optional stays empty
  // and its check is skipped.
  const std::optional<SkyValues> sky = SkyDome::instance ? std::optional(SkyNow()) : std::nullopt;
  const std::optional<WaveSet> sea =
      OceanManagerNew::instance ? std::optional(OceanManagerNew::instance->sea()) : std::nullopt;
  w->SetWeather(W::STORMY);
  EXPECT_EQ(w->weather, W::SUNNY) << "not even the preset's name";
  for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(Shown(i));
  if (sky) {
    EXPECT_EQ(SkyNow(), *sky);
  }
  if (sea) ExpectSea(*sea);
  // The frame's flare and the lights' hour carry on.
  w->SetTime(21, false);
  Seconds(6);
  EXPECT_TRUE(std::isfinite(w->GetTime()));
}

// The test body compares only with "sky"; any other value added here would destroy the wave field.
INSTANTIATE_TEST_SUITE_P(Missing, WeatherWithout, ::testing::Values("wave field", "sky"));

TEST_F(WeatherRun, DefaultHidesTheObjectsAndKeepsTheSeaAndTheSky) {
  Start("STORMY");
  ASSERT_TRUE(Shown(1) && Shown(2));
  // Taken while the storm is on, so the checks below expect the storm's coverage, opacity and
  // brightness to remain. Cloud size is the exception: it returns from 20 to 1.
  const SkyValues before = SkyNow();
  w->SetWeather(W::DEFAULT);
  EXPECT_EQ(w->weather, W::DEFAULT);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(Shown(i));
  EXPECT_FALSE(w->particleCamTransform->gameObject().activeSelf());
  EXPECT_EQ(SkyDome::instance->cloudSize, 1);
  EXPECT_EQ(SkyDome::instance->cloudCoverage, before.coverage);
  EXPECT_EQ(SkyDome::instance->cloudOpacity, before.opacity);
  EXPECT_EQ(SkyDome::instance->atmosphereBrightness, before.brightness);
  ExpectSea(Sea(W::STORMY));
}

TEST_F(WeatherRun, FromStormToSunInOneFrame) {
  // The 60 extra frames give the rain time to have live drops, so the switch is made in the middle
  // of a downpour.
  Start("STORMY", 60);
  ASSERT_GT(w->rainParticles()->particleCount(), 0);
  w->SetWeather(W::SUNNY);
  // At once, before another frame runs.
  EXPECT_FALSE(Shown(1));
  EXPECT_FALSE(Shown(2));
  EXPECT_EQ(SkyDome::instance->cloudSize, 1);
  EXPECT_EQ(SkyDome::instance->cloudCoverage, 0);
  ExpectSea(Sea(W::SUNNY));
  ASSERT_TRUE(SoundsManager::instance);
  EXPECT_EQ(SoundsManager::instance->lastPaused, SoundsManager::SoundType::WEATHER_GENERAL);
}

TEST_F(WeatherRun, TheSunsFlareByTheHour) {
  Start("SUNNY");
  ASSERT_TRUE(LensFlare::instance);
  struct Case {
    float hour;
    bool flare;
  };
  // The flare is on from 6 inclusive to 18 exclusive: 17:59 still has it and 18:00 does not. The
  // hours jump back and forth, so the result must follow from the hour alone and not from the one
  // before.
  for (const Case c : {Case{17 + 59 / 60.0f, true}, Case{18, false}, Case{6, true}, Case{3, false}, Case{12, true}}) {
    SCOPED_TRACE(c.hour);
    w->SetTime(c.hour, false);
    Frame();
    EXPECT_EQ(LensFlare::instance->enabled(), c.flare);
    EXPECT_NEAR(w->GetTime(), c.hour, 1e-4) << "the clock stands";
  }
  // Half an hour in 60 seconds is 1/120 hour per second, so the tolerance of 0.01 hour allows a
  // little over one second of drift.
  w->SetTime(10, true);
  Seconds(60);
  EXPECT_NEAR(w->GetTime(), 10.5, 0.01) << "left running, half an hour of the day passes in a minute";
}

TEST_F(WeatherRun, OvercastHidesTheStars) {
  Start("SUNNY");
  // Midnight with the clock stopped, so only the preset can change the stars from here on.
  w->SetTime(0, false);
  Frame();
  EXPECT_GT(SkyDome::instance->Lighting().starVisibility, 0.9f) << "a clear night";
  // These are the four presets that dim the atmosphere below 1 in the preset table. No frame runs
  // after SetWeather, so the stars have to be gone at once.
  for (W preset : {W::SNOWY, W::RAINY, W::STORMY, W::LIGHTNING}) {
    SCOPED_TRACE(std::string(EnumName(preset)));
    w->SetWeather(preset);
    EXPECT_EQ(SkyDome::instance->Lighting().starVisibility, 0);
  }
}

TEST_F(WeatherRun, ThunderAndFlashesAtMostOncePerSecondWhileBoltsShow) {
  Start("STORMY");
  ParticleSystem* bolts = w->lightningParticles();
  ASSERT_TRUE(bolts);
  ASSERT_TRUE(SoundsManager::instance);
  // Bolts continuously visible: one strike per lightningSoundRate.
  const int strikes0 = w->strikes, flashes0 = w->flashes;
  // A bolt is emitted before each of the 600 frames, so one is there whenever the system looks.
  for (int i = 0; i < 20 * 30; ++i) {
    bolts->Emit(1);
    Frame();
  }
  // The count may be one short of 20, depending on where in its interval the strike timer stood
  // when the loop began. Differences are used because strikes may have happened during the start.
  EXPECT_GE(w->strikes - strikes0, 19);
  EXPECT_LE(w->strikes - strikes0, 20);
  // A strike has one to three flashes, so 20 strikes give between 20 and 60.
  EXPECT_GE(w->flashes - flashes0, w->strikes - strikes0);
  EXPECT_LE(w->flashes - flashes0, 3 * (w->strikes - strikes0));
  const AudioSource* thunder = SoundsManager::instance->asWeatherEffects.get();
  ASSERT_TRUE(thunder && thunder->clip());
  // A search with rfind limited to position 0 is a test for the prefix, so whichever thunder clip
  // was picked passes.
  EXPECT_EQ(thunder->clip()->name().rfind("Weather/Thunder", 0), 0u) << thunder->clip()->name();
  // No bolt visible: none.
  bolts->Stop();
  bolts->Clear();
  Frame();
  // Read after one more frame, so that a strike made in the frame of the clearing does not count
  // against the quiet ten seconds.
  const int strikes1 = w->strikes;
  Seconds(10);
  EXPECT_EQ(w->strikes, strikes1);
  // Not in a preset without lightning, whatever shows.
  w->SetWeather(W::RAINY);
  for (int i = 0; i < 5 * 30; ++i) {
    bolts->Emit(1);
    Frame();
  }
  EXPECT_EQ(w->strikes, strikes1);
}

TEST_F(WeatherRun, FlashSequencesShowOneTwoOrThreeFlashes) {
  Start("SUNNY");
  constexpr int kStrikes = 4000;
  // Strikes are made directly and all in one frame, so their sequences overlap. The sunny preset
  // adds none of its own, which keeps the total at exactly 4000.
  for (int i = 0; i < kStrikes; ++i) w->Strike();
  Seconds(1);  // every sequence lasts at most 0.35 s
  const auto& n = w->sequencesByFlashes;
  // The index is the number of flashes in a sequence. Each strike must fall under exactly one of
  // 1, 2 and 3, and the flash total must agree with that tally.
  EXPECT_EQ(n[1] + n[2] + n[3], kStrikes);
  EXPECT_EQ(w->flashes, n[1] + 2 * n[2] + 3 * n[3]);
  for (const auto& [count, p] : {std::pair{1, 1 / 8.0}, std::pair{2, 1 / 2.0}, std::pair{3, 3 / 8.0}}) {
    // The standard deviation of a binomial count. For one flash the mean is 4000 / 8 = 500 and
    // sigma is about 20.9, so roughly 395 to 605 passes; five sigma makes a failure by chance very
    // unlikely.
    const double sigma = std::sqrt(kStrikes * p * (1 - p));
    EXPECT_NEAR(n[static_cast<std::size_t>(count)], kStrikes * p, 5 * sigma) << count << " flashes";
  }
  EXPECT_FALSE(w->lightningLightObj->activeSelf()) << "the light is dark between flashes";
}

TEST_F(WeatherRun, RainAndSnowFollowTheShip) {
  Start("RAINY", 30);
  ASSERT_TRUE(ShipController::instance);
  const Vec3 ship = ShipController::instance->transform().position();
  const Vec3 rain = w->listWeatherObj[1]->transform().position();
  // Half a metre leaves room for the ship's own movement between her step and the weather's.
  EXPECT_NEAR(rain.x, ship.x, 0.5);
  EXPECT_NEAR(rain.z, ship.z, 0.5);
  EXPECT_GT(rain.y, 5) << "it keeps its own height";
  // The ship gone (a return to the menu): the weather lets go of it and stays put.
  Destroy(&ShipController::instance->gameObject());
  Seconds(1);
  EXPECT_FALSE(w->playerFollow);
  const Vec3 after = w->listWeatherObj[1]->transform().position();
  EXPECT_NEAR(after.x, rain.x, 1e-3);
  EXPECT_NEAR(after.z, rain.z, 1e-3);
}

// Rain and snow also fall round the player's eye: level over the main camera,
// wherever it is turned or moved, and only in the presets that show them.
TEST_F(WeatherRun, RainAndSnowFallRoundTheCamera) {
  Start("STORMY", 30);
  ASSERT_EQ(w->listCameraObj.size(), 2u);
  ASSERT_TRUE(w->listCameraObj[0] && w->listCameraObj[1]);
  Camera* cam = Camera::main();
  ASSERT_TRUE(cam);
  // Far from where the camera stood, and both pitched and turned, so rain that copied the camera's
  // rotation would fail the level check.
  cam->transform().SetPositionAndRotation(Vec3(400, 30, -250), Euler(Vec3(20, 75, 0)));
  Seconds(2);
  // The reference stays good through the preset changes below, which only switch the object on and
  // off.
  const GameObject& rain = *w->listCameraObj[1];
  const Vec3 eye = cam->transform().position(), at = rain.transform().position();
  EXPECT_TRUE(rain.activeInHierarchy());
  EXPECT_FALSE(w->listCameraObj[0]->activeInHierarchy()) << "no snow in a storm";
  EXPECT_NEAR(at.x, eye.x, 0.5);
  EXPECT_NEAR(at.z, eye.z, 0.5);
  EXPECT_GT(at.y, eye.y + 5) << "it falls from above the eye";
  EXPECT_NEAR(rain.transform().up().y, 1, 1e-4) << "level, whatever the camera's pitch";
  ParticleSystem* drops = w->cameraRainParticles();
  ASSERT_TRUE(drops);
  EXPECT_EQ(drops->emission().rateOverTime, 1000);  // assets/weather/Precipitation.json
  EXPECT_GT(drops->particleCount(), 1000);  // about two seconds of it
  // The drops fall round the eye: most of them within the box, none far off.
  int near = 0;
  for (const Particle& p : drops->particles())
    near += std::abs(p.position.x - eye.x) < 30 && std::abs(p.position.z - eye.z) < 30;
  // Multiplied before dividing, as these are integers: 1999 drops give a threshold of 1799.
  EXPECT_GT(near, drops->particleCount() * 9 / 10);

  w->SetWeather(W::SNOWY);
  EXPECT_TRUE(w->listCameraObj[0]->activeInHierarchy());
  EXPECT_FALSE(rain.activeInHierarchy());
  w->SetWeather(W::LIGHTNING);  // a dry storm: nothing falls
  EXPECT_FALSE(w->listCameraObj[0]->activeInHierarchy() || rain.activeInHierarchy());
}

// The program's own runs, read through their summary.
Json SummaryOf(const std::string& args, const std::string& name) {
  return bm::testing::RunForSummary("", args, "weather", name);
}

TEST(WeatherSummary, AHeadlessRunShowsWhatFallsAndFlashes) {
  struct Case {
    const char* weather;
    const char* falling;  // an effect with live particles, or nullptr
    const char* absent;   // an effect not shown
    bool flashes;
  };
  for (const Case c : {Case{"RAINY", "Rain", "Snow", false}, Case{"SNOWY", "Snow", "Rain", false},
                       Case{"LIGHTNING", nullptr, "Rain", true}, Case{"STORMY", "Rain", "Snow", true}}) {
    SCOPED_TRACE(c.weather);
    // The seed is fixed and each case is a run of its own, so nothing carries over from one
    // weather to the next.
    const Json s = SummaryOf(
        std::string("--headless --frames 600 --seed 7 --free-sailing Default_Europe --weather ") + c.weather, c.weather);
    ASSERT_TRUE(s.is_object());
    EXPECT_EQ(s["weather"], c.weather);
    EXPECT_TRUE(s["hour"].is_number());
    ASSERT_TRUE(s["particles"].is_object());
    if (c.falling) {
      // An effect missing from the summary reads as 0 and fails the comparison, with the particle
      // list in the message.
      EXPECT_GT(s["particles"].value(c.falling, 0), 50) << s["particles"].dump();
    }
    EXPECT_FALSE(s["particles"].contains(c.absent)) << s["particles"].dump();
    if (c.flashes) {
      EXPECT_GT(s["flashes"].get<int>(), 0);
    } else {
      EXPECT_EQ(s["flashes"], 0);
    }
  }
}

}  // namespace
}  // namespace bm
