// A traffic ship's navigation lights: the set for its state while the player is near.
#include <cmath>

#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "traffic/PropShipEffectsController.h"
#include "traffic/TrafficFixture.h"
#include "vessel/ShipController.h"
#include "weather/WeatherSystem.h"

using namespace bm;
using namespace bm::test;
using Light = PropShipEffectsController::LightType;
using Thrust = Ship::Thrust;
using Weather = WeatherSystem::Weather;

namespace {

// Being anchored outranks the engine: the first case passes 2, which gives UNDERWAY once the flag
// is false, and still expects ANCHORED.
TEST(PropShipLights, TheSetFollowsTheShipsState) {
  EXPECT_EQ(PropShipEffectsController::ForState(true, 2), Light::ANCHORED);
  EXPECT_EQ(PropShipEffectsController::ForState(false, -1), Light::RESTRICTED_MANEUVERABILITY);
  EXPECT_EQ(PropShipEffectsController::ForState(false, 0), Light::NOT_UNDER_COMMAND);
  EXPECT_EQ(PropShipEffectsController::ForState(false, 1), Light::UNDERWAY);
  EXPECT_EQ(PropShipEffectsController::ForState(false, 2), Light::UNDERWAY);
}

// The cases sit close to the limit or depend on how it is measured. (3400, 4400) is about 5561 m
// off, some 5 m too far, while (3000, 4000) is exactly 5000 m. The case 3000 m up would be 5831 m
// off if height counted, so it is lit only because the distance is flat.
TEST(PropShipLights, TheDistanceIsMeasuredOverTheSea) {
  struct Case {
    Vec3 player;
    bool lit;
  };
  // Three nautical miles (5556 m) over the sea: a ship 5600 m off along z is as far
  // as one 5600 m off along x; height does not count.
  const Case cases[] = {{{0, 0, 5000}, true},   {{5600, 0, 0}, false},  {{0, 0, 5600}, false},
                        {{0, 3000, 5000}, true}, {{3000, 0, 4000}, true}, {{3400, 0, 4400}, false}};
  for (const Case& c : cases)
    EXPECT_EQ(PropShipEffectsController::WithinLightDistance(Vec3(0), c.player), c.lit)
        << c.player.x << " " << c.player.y << " " << c.player.z;
}

struct PropShipEffectsTest : TrafficFixture {};

TEST_F(PropShipEffectsTest, LightSetsShowNearThePlayerAndGoDarkFarOff) {
  CalmSea();
  PropShipController* prop = Traffic("Prop_Griffin", Vec3(0));
  auto* effects = prop->gameObject().GetComponentInChildren<PropShipEffectsController>();
  ASSERT_NE(effects, nullptr);
  ASSERT_EQ(effects->lightsArray.size(), 5u);
  // The enum value is the index into lightsArray, so the array must keep the enum's order. Only
  // the first object of a set is looked at, and a missing one counts as dark.
  auto lit = [&](Light l) {
    GameObject* set = effects->lightsArray[static_cast<size_t>(l)].obj.at(0).get();
    return set && set->activeSelf();
  };
  auto anyLit = [&] {
    for (int l = 0; l < 5; ++l)
      if (lit(static_cast<Light>(l))) return true;
    return false;
  };
  auto t = Resources::LoadTemplate("Ships/greyhond");
  GameObject* player = Instantiate(*t, Vec3(0, 0, 450), Identity());
  // The player is placed before this frame runs, so the first look already finds her 450 m off.
  Frames(1);  // the first look: the engine still OFF
  EXPECT_TRUE(lit(Light::NOT_UNDER_COMMAND));
  Seconds(5.1);  // the next, 5 s on: under way
  EXPECT_TRUE(lit(Light::UNDERWAY));
  EXPECT_FALSE(lit(Light::NOT_UNDER_COMMAND));
  // 6000 m is beyond the 5556 m limit, but the lights change only at the next look, hence the wait
  // of another five seconds.
  player->GetComponent<ShipController>()->ChangePos(Vec3(6000, 0, 0), Identity(), false);
  Seconds(5);
  EXPECT_FALSE(anyLit());
  // A light chosen for all traffic holds until AUTO is chosen again.
  effects->EnableLight(Light::ANCHORED, true);
  EXPECT_TRUE(lit(Light::ANCHORED));
  // Longer than the five seconds between looks, so at least one look passes without undoing the
  // choice, although the player is still out of range.
  Seconds(6);
  EXPECT_TRUE(lit(Light::ANCHORED));
  effects->EnableLight(Light::AUTO, true);
  Seconds(1);
  EXPECT_FALSE(anyLit());
}

TEST_F(PropShipEffectsTest, UnderWayHerWakeAndSmokeFollowTheRegimes) {
  CalmSea();
  PropShipController* prop = Traffic("Prop_Derom", Vec3(0));
  auto* effects = prop->gameObject().GetComponentInChildren<PropShipEffectsController>();
  ASSERT_NE(effects, nullptr);
  ShipParticles& p = effects->particles;
  ASSERT_EQ(p.psBack.size(), 2u);
  ASSERT_TRUE(p.psCenter);
  ASSERT_FALSE(p.psEngineSmoke.empty());
  Frames(2);
  EXPECT_TRUE(p.psBack[0]->isPaused()) << "lying still: no wake yet";
  // The centre wake is hidden by a start colour of zero alpha, which rises to 0.2 once she is
  // under way.
  EXPECT_EQ(p.psCenter->main().startColor.w, 0);
  // Open water: she climbs to full ahead and the wake follows her speed.
  Seconds(40);
  // Only the horizontal speed counts, so bobbing on the water cannot pass for headway. The
  // assertion stops the test here if she never got going, before the wake is judged.
  const Vec3 v = prop->rb->velocity();
  ASSERT_GT(std::hypot(v.x, v.z), 1.0f);
  EXPECT_TRUE(p.psBack[0]->isPlaying());
  EXPECT_GT(p.psBack[0]->particleCount(), 0);
  EXPECT_GT(p.psCenter->particleCount(), 0);
  EXPECT_FLOAT_EQ(p.psCenter->main().startColor.w, 0.2f);
  EXPECT_EQ(p.psEngineSmoke[0]->main().startLifetime.max, 1);
  EXPECT_GT(p.psEngineSmoke[0]->particleCount(), 0);
}

// Counts lit objects over all the sets, so an expected 1 also fails when two sets show at once.
int LitSets(const PropShipEffectsController& effects) {
  int n = 0;
  for (const auto& set : effects.lightsArray)
    for (const Ref<GameObject>& o : set.obj) n += o && o->activeSelf();
  return n;
}

TEST_F(PropShipEffectsTest, ATrafficShipNearThePlayerShowsHerLightsOnlyAtNightOrInPoorVisibility) {
  CalmSea();
  PropShipController* prop = Traffic("Prop_Griffin", Vec3(0));
  auto* effects = prop->gameObject().GetComponentInChildren<PropShipEffectsController>();
  ASSERT_NE(effects, nullptr);
  auto ship = Resources::LoadTemplate("Ships/greyhond");
  auto sky = Resources::LoadTemplate("WeatherSystem");
  ASSERT_TRUE(ship && sky);
  // At 300 m she is well within light distance, which leaves the hour and the weather to decide.
  Instantiate(*ship, Vec3(0, 0, 300), Identity());
  Instantiate(*sky);
  WeatherSystem* weather = WeatherSystem::instance.get();
  ASSERT_TRUE(weather);
  struct Case {
    float hour;
    Weather weather;
    bool lit;
  };
  // Snow at 13 h shows that poor visibility is enough by day, and 21 h in clear weather that night
  // is enough. The last case follows a lit one, so it also checks that the lights go out again.
  for (const Case& c : {Case{12, Weather::SUNNY, false}, Case{21, Weather::SUNNY, true},
                        Case{13, Weather::SNOWY, true}, Case{7, Weather::PARTLY_CLOUDY, false}}) {
    weather->SetWeather(c.weather);
    weather->SetTime(c.hour, false);
    Seconds(5.1);
    EXPECT_EQ(LitSets(*effects), c.lit ? 1 : 0) << c.hour << " " << static_cast<int>(c.weather);
  }
}

}  // namespace
