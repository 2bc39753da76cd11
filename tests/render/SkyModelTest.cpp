// Sun and moon paths and the light they give.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/SkyModel.h"

namespace bm {
namespace {

float ElevationDegrees(Vec3 d) { return std::asin(d.y) * kRad2Deg; }
// Compass bearing in degrees: 0 north (+z), 90 east (+x).
float Bearing(Vec3 d) {
  // Taking x before z puts 0 at +z and turns clockwise towards +x. The result lies between -180
  // and 180, so the next line lifts the western half: due west gives -90 and becomes 270.
  float b = std::atan2(d.x, d.z) * kRad2Deg;
  return b < 0 ? b + 360 : b;
}

// The expected values describe a circle tilted to culminate at 55 degrees. At 9 the sun is 45
// degrees along it from due east, so the sine of its elevation is sin 45 * sin 55 = 0.579, about
// 35.4 degrees.
TEST(SkyModel, SunRisesEastCulminatesSouthSetsWest) {
  struct Case { float hour; float elevation; float bearing; };
  const Case cases[] = {{6, 0, 90}, {12, 55, 180}, {18, 0, 270}, {0, -55, 0}, {9, 35.3f, 119.9f}};
  for (const Case& c : cases) {
    const Vec3 sun = SunDirection(c.hour);
    EXPECT_NEAR(glm::length(sun), 1, 1e-5);
    EXPECT_NEAR(ElevationDegrees(sun), c.elevation, 0.2) << "hour " << c.hour;
    // The bearings are compared as an angle difference because at midnight the wanted value is 0
    // and a result of 359.9 is just as right.
    EXPECT_NEAR(DeltaAngle(Bearing(sun), c.bearing), 0, 0.3) << "hour " << c.hour;
  }
  // Up in the day, down at night, and a full circle in 24 hours.
  EXPECT_GT(SunDirection(6.1f).y, 0);
  EXPECT_LT(SunDirection(18.01f).y, 0);
  EXPECT_NEAR(glm::length(SunDirection(3) - SunDirection(27)), 0, 1e-5);
}

TEST(SkyModel, MoonIsFullOppositeTheSunAndNewBesideIt) {
  // Find a full and a new moon in the year by the phase angle.
  for (int day = 1; day <= 365; ++day) {
    const float phase = MoonPhaseAngle(day);
    SkyState s;
    s.dayOfYear = day;
    s.hour = 23;
    const SkyLight light = SkyLighting(s);
    const float facing = glm::dot(light.moonDirection, light.sunDirection);
    // The phase is a fraction of the cycle: near 0.5 the moon stands opposite the sun and is lit,
    // near 0 it stands beside the sun and is dark.
    if (std::abs(phase - 0.5f) < 0.02f) {
      EXPECT_LT(facing, -0.98f) << "day " << day;
      EXPECT_GT(light.moonPhase, 0.98f) << "day " << day;
    }
    if (phase < 0.02f) {
      EXPECT_GT(facing, 0.98f) << "day " << day;
      EXPECT_LT(light.moonPhase, 0.02f) << "day " << day;
    }
  }
}

TEST(SkyModel, LightFollowsTheHourAndTheClouds) {
  SkyState day;
  day.hour = 13;
  day.cloudCoverage = 0;
  SkyState night = day;
  night.hour = 1;
  SkyState overcast = day;
  overcast.cloudCoverage = 1;
  overcast.cloudOpacity = 1;
  SkyState dim = day;
  dim.atmosphereBrightness = 0.5f;

  const SkyLight d = SkyLighting(day), n = SkyLighting(night), o = SkyLighting(overcast), m = SkyLighting(dim);
  const auto bright = [](Vec3 c) { return c.x + c.y + c.z; };
  EXPECT_GT(bright(d.sunColor), 2.5f);
  EXPECT_EQ(bright(n.sunColor), 0) << "no sunlight at night";
  EXPECT_LT(bright(n.zenithColor), 0.1f * bright(d.zenithColor));
  EXPECT_EQ(d.starVisibility, 0);
  EXPECT_EQ(n.starVisibility, 1);
  EXPECT_LT(bright(o.sunColor), 0.3f * bright(d.sunColor)) << "clouds take the direct sun";
  EXPECT_LT(o.sunDiscVisibility, 0.2f);
  EXPECT_GT(o.fogDensity, d.fogDensity);
  EXPECT_NEAR(bright(m.zenithColor), 0.5f * bright(d.zenithColor), 1e-4) << "brightness scales the sky";
  // Sunset light is redder than noon light.
  SkyState dusk = day;
  dusk.hour = 17.8f;
  const SkyLight k = SkyLighting(dusk);
  // Dividing red by blue compares the hue whatever the brightness. The floor on blue keeps the
  // division finite if dusk light has none left.
  EXPECT_GT(k.sunColor.x / std::max(k.sunColor.z, 1e-4f), 2 * d.sunColor.x / d.sunColor.z);
}

// The drift is a running sum, so a new wind speed only affects the time after the change. The
// second call may add 2 * 1 units to the first 20 * 10. Working from the current wind and the
// total time would give 2 * 11 = 22 and pull the clouds back from 200.
TEST(SkyModel, CloudsDriftWithTheWindWithoutJumpsWhenItChanges) {
  SkyState s;
  s.windSpeed = 20;
  DriftClouds(s, 10);
  const Vec2 first = s.cloudDrift;
  EXPECT_NEAR(glm::length(first), 20 * kCloudDriftPerWind * 10, 1e-2);
  s.windSpeed = 2;
  DriftClouds(s, 1);
  EXPECT_NEAR(glm::length(s.cloudDrift - first), 2 * kCloudDriftPerWind, 1e-3);
}

}  // namespace
}  // namespace bm
