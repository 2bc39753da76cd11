// Navigation lights on the automatic rule burn from sunset to sunrise and in
// restricted visibility; by day in clear air they are out (the player's ship in
// the booted game scene; traffic ships: tests/traffic/PropShipEffectsTest.cpp).
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "scene/BootFixture.h"
#include "vessel/NavLightHours.h"
#include "vessel/ShipController.h"
#include "vessel/ShipEffectsController.h"
#include "weather/WeatherSystem.h"

using namespace bm;
using namespace bm::test;
using Light = ShipEffectsController::LightType;
using Weather = WeatherSystem::Weather;

namespace {

struct HourCase {
  float hour;
  Weather weather;
  bool lit;
};
// Sunset 18:00, sunrise 06:00 on the sky's equinox path; rain, snow and storms
// call for lights at any hour.
constexpr HourCase kHours[] = {
    {12, Weather::SUNNY, false},         {5.99f, Weather::SUNNY, true},  {6, Weather::SUNNY, false},
    {17.99f, Weather::PARTLY_CLOUDY, false}, {18, Weather::CLOUDY, true}, {0, Weather::SUNNY, true},
    {23.5f, Weather::DEFAULT, true},     {12, Weather::CLOUDY, false},   {12, Weather::RAINY, true},
    {12, Weather::SNOWY, true},          {9, Weather::STORMY, true},     {15, Weather::LIGHTNING, true},
};

TEST(NavLightHours, FromSunsetToSunriseAndInRainSnowAndStorms) {
  for (const HourCase& c : kHours)
    EXPECT_EQ(NavLightHours::CalledFor(c.hour, c.weather), c.lit) << c.hour << " " << static_cast<int>(c.weather);
}

int LitGroups(const std::vector<ShipEffectsController::LightObj>& groups) {
  int n = 0;
  for (const auto& g : groups)
    for (const Ref<GameObject>& o : g.obj) n += o && o->activeSelf();
  return n;
}

struct NavLightsAtSea : BootFixture {
  ~NavLightsAtSea() override { ShipEffectsController::CurrentLight = Light::AUTO; }
  void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }
};

TEST_F(NavLightsAtSea, ThePlayersLampsFollowTheHourAndTheWeather) {
  ShipEffectsController::CurrentLight = Light::AUTO;
  FreeSailing("Default_Europe", "derom");
  Loader::CreateRunWideObjects();  // the weather, as the program makes it before a voyage
  ASSERT_TRUE(Boot("GameScene"));
  WeatherSystem* weather = WeatherSystem::instance.get();
  ShipController* player = ShipController::instance.get();
  ASSERT_TRUE(weather && player && player->ship);
  ShipEffectsController* fx = player->shipEffectsController.get();
  ASSERT_TRUE(fx);
  ASSERT_EQ(fx->lightsArray.size(), 5u);
  for (const HourCase& c : kHours) {
    weather->SetWeather(c.weather);
    weather->SetTime(c.hour, false);
    Seconds(5.2);  // the rule looks every 5 s
    const Light state = ShipEffectsController::ForState(player->ship->anchored, static_cast<int>(player->ship->thrust));
    EXPECT_EQ(LitGroups(fx->lightsArray), c.lit ? 1 : 0) << c.hour << " " << static_cast<int>(c.weather);
    if (c.lit) {
      const GameObject* group = fx->lightsArray[static_cast<std::size_t>(state)].obj.at(0).get();
      EXPECT_TRUE(group && group->activeSelf()) << "the set for her state, at " << c.hour;
    }
  }
  // The player's own choice holds by day in clear air.
  weather->SetWeather(Weather::SUNNY);
  weather->SetTime(11, false);
  fx->EnableLight(Light::UNDERWAY, true);
  Seconds(11);
  EXPECT_TRUE(fx->lightsArray[static_cast<std::size_t>(Light::UNDERWAY)].obj.at(0)->activeSelf());
  EXPECT_EQ(LitGroups(fx->lightsArray), 1);
  // Back on AUTO: dark at once by day.
  fx->EnableLight(Light::AUTO, true);
  EXPECT_EQ(LitGroups(fx->lightsArray), 0);
}

}  // namespace
