// The sky's clock and calendar, the time component that lets it run, and a
// light that flashes on its own.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Light.h"
#include "platform/render/SkyDome.h"
#include "platform/render/SkyTime.h"

namespace bm {
namespace {

TEST(SkyClock, HoursWrapIntoTheDateAcrossMonthsYearsAndLeapDays) {
  Engine engine;
  auto* sky = CreateGameObject("Sky")->AddComponent<SkyDome>();
  struct Case {
    int day, month, year;
    float hour;
    double add;
    int wantDay, wantMonth, wantYear;
    float wantHour;
  };
  const Case cases[] = {
      {21, 6, 2024, 23, 2, 22, 6, 2024, 1},        // past midnight
      {31, 12, 2024, 22, 3, 1, 1, 2025, 1},        // into the new year
      {28, 2, 2024, 12, 24, 29, 2, 2024, 12},      // a leap day
      {28, 2, 2023, 12, 24, 1, 3, 2023, 12},       // none in 2023
      {1, 1, 2024, 1, -2, 31, 12, 2023, 23},       // backwards over the year
      {15, 5, 2024, 6, 24 * 40, 24, 6, 2024, 6},   // forty days on
  };
  for (const Case& c : cases) {
    sky->day = c.day;
    sky->month = c.month;
    sky->year = c.year;
    sky->hour = c.hour;
    sky->AddHours(c.add);
    EXPECT_EQ(sky->day, c.wantDay) << c.day << "/" << c.month << "/" << c.year << " + " << c.add << " h";
    EXPECT_EQ(sky->month, c.wantMonth);
    EXPECT_EQ(sky->year, c.wantYear);
    EXPECT_NEAR(sky->hour, c.wantHour, 1e-3f);
  }
  sky->SetHour(25.5f);
  EXPECT_NEAR(sky->hour, 1.5f, 1e-4f);
  EXPECT_EQ(sky->WholeHour(), 1);
  sky->SetHour(std::numeric_limits<float>::quiet_NaN());
  EXPECT_NEAR(sky->hour, 12, 1e-4f) << "a bad hour is noon, not NaN";
  sky->day = 1, sky->month = 3, sky->year = 2024;
  EXPECT_EQ(sky->DayOfYear(), 61);
}

TEST(SkyClock, TimeRunsAtTheDayLengthOnlyWhenAllowed) {
  Engine engine;
  GameObject* o = CreateGameObject("Sky");
  auto* sky = o->AddComponent<SkyDome>();
  auto* clock = o->AddComponent<SkyTime>();
  sky->SetHour(10);
  // 48 minutes a day: an hour of the day in two minutes.
  for (int i = 0; i < 120 * 30; ++i) engine.Frame(1.0 / 30);
  EXPECT_NEAR(sky->hour, 11, 0.01f);
  clock->progressTime = false;
  for (int i = 0; i < 300; ++i) engine.Frame(1.0 / 30);
  EXPECT_NEAR(sky->hour, 11, 0.01f);
}

TEST(FlashingLight, LitForItsShareOfEachPeriod) {
  Engine engine;
  auto* light = CreateGameObject("Lighthouse")->AddComponent<Light>();
  EXPECT_TRUE(light->LitAt(123.4)) << "steady";
  light->flashPeriod = 5;
  light->flashOn = 0.8f;
  for (double t : {0.0, 0.5, 5.2, 10.79}) EXPECT_TRUE(light->LitAt(t)) << t;
  for (double t : {0.81, 3.0, 4.99, 9.0}) EXPECT_FALSE(light->LitAt(t)) << t;
  light->flashPhase = 1;
  EXPECT_TRUE(light->LitAt(4.5));
  EXPECT_FALSE(light->LitAt(0.0));
}

}  // namespace
}  // namespace bm
