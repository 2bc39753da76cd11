#include <gtest/gtest.h>

#include "vessel/ShipRules.h"

using namespace bm;
using namespace bm::ShipRules;
using T = ShipThrust;

namespace {

TEST(ShipRules, EngineForceFiguresForATypicalHull) {
  const float max = MaxEnginePower(20, 50'000);
  EXPECT_NEAR(max, 263'158, 1);
  EXPECT_NEAR(MinEnginePower(max), 65'789, 1);
  // At the engine controller's 100,000 N/s, full power is reached after about 2.6 s.
  EXPECT_NEAR(max / 100'000, 2.63, 0.01);
}

TEST(ShipRules, EngineTargetFollowsTheThrustExceptAtAnchor) {
  struct Case {
    T thrust;
    bool anchored;
    float target;
  } cases[] = {{T::OFF, false, 0},      {T::MIN, false, 25},  {T::MAX, false, 100},
               {T::BACKWARD, false, -25}, {T::MAX, true, 0}, {T::BACKWARD, true, 0}};
  for (const Case& c : cases) EXPECT_EQ(EngineTarget(c.thrust, c.anchored, 25, 100), c.target) << int(c.thrust);
}

TEST(ShipRules, HelmTorqueTurnsByCommandAndOtherwiseCountersAnyYawRateAtFullStrength) {
  EXPECT_FLOAT_EQ(HelmTorque(+1, 0, 1, false), 2e6f);
  EXPECT_FLOAT_EQ(HelmTorque(-1, 0.2f, 0.5f, false), -1e6f);
  EXPECT_FLOAT_EQ(HelmTorque(+1, 0, 1, true), 2e7f);  // the special hull's helm
  // Without a command the counter-torque has the whole strength, whatever the rate's size.
  for (float rate : {1e-6f, 0.01f, 0.3f}) {
    EXPECT_FLOAT_EQ(HelmTorque(0, rate, 0.8f, false), -1.6e6f) << rate;
    EXPECT_FLOAT_EQ(HelmTorque(0, -rate, 0.8f, false), 1.6e6f) << rate;
  }
  EXPECT_EQ(HelmTorque(0, 0, 1, false), 0);
  // A ship that has not moved has no helm at all.
  EXPECT_EQ(HelmTorque(+1, 0, 0, true), 0);
}

TEST(ShipRules, HelmStrengthBuildsWithSpeedOverAboutTenSeconds) {
  float lerp = 0;
  for (int i = 0; i < 50 * 10; ++i) lerp = TorqueLerpStep(lerp, 7.0f, 0.02f);  // 10 s at 50 steps/s
  EXPECT_NEAR(lerp, 1 - std::exp(-1.0f), 0.01f);  // capped at 1 m/s, one time constant
  float slow = 0;
  for (int i = 0; i < 50 * 60; ++i) slow = TorqueLerpStep(slow, 0.5f, 0.02f);
  EXPECT_NEAR(slow, 0.5f, 0.01f);  // below 1 m/s the factor is the speed itself
}

TEST(ShipRules, DepthFactorAndVerticalSpeedCap) {
  EXPECT_FLOAT_EQ(DepthFactor(-5, 0, -6), 1);    // the rest depth: 1 m below water height + offset
  EXPECT_FLOAT_EQ(DepthFactor(-5, 2, -6), 3);    // a crest over the point
  EXPECT_FLOAT_EQ(DepthFactor(-5, 0, 10), 0);    // in the air
  EXPECT_FLOAT_EQ(DepthFactor(-5, 0, -100), 5);  // far under
  const float g = -9.81f;
  EXPECT_FLOAT_EQ(CapVerticalSpeed(-30, g, 1), -9.81f);
  EXPECT_FLOAT_EQ(CapVerticalSpeed(30, g, 0.25f), 4.905f);
  EXPECT_FLOAT_EQ(CapVerticalSpeed(1, g, 0), 0);
  EXPECT_FLOAT_EQ(CapVerticalSpeed(-3, g, 0), -3);
  EXPECT_FLOAT_EQ(CapVerticalSpeed(0, g, -2), -9.81f);  // a curve below zero cannot push the floor up
}

TEST(ShipRules, SpeedIsNegativeWhileTheEnginePushesAstern) {
  const Vec3 v(3, 50, 4);  // vertical speed does not count
  EXPECT_FLOAT_EQ(SignedHorizontalSpeed(v, 10, kKnotsPerMs), 5 * 1.944f);
  EXPECT_FLOAT_EQ(SignedHorizontalSpeed(v, -1, kKnotsPerMs), -5 * 1.944f);
  EXPECT_FLOAT_EQ(SignedHorizontalSpeed(v, 0, kKmhPerMs), 18);
  EXPECT_FLOAT_EQ(SignedHorizontalSpeed(v, 0, kMphPerMs), 5 * 2.237f);
}

TEST(ShipRules, ThrustStepsStayInRangeAndTheHelmIsMirroredAstern) {
  struct Case {
    T from;
    int dir;
    T to;
  } cases[] = {{T::OFF, +1, T::MIN},      {T::MIN, +1, T::MAX},      {T::MAX, +1, T::MAX},
               {T::MAX, -1, T::MIN},      {T::OFF, -1, T::BACKWARD}, {T::BACKWARD, -1, T::BACKWARD},
               {T::BACKWARD, +1, T::OFF}};
  for (const Case& c : cases) EXPECT_EQ(StepThrust(c.from, c.dir), c.to) << int(c.from) << " " << c.dir;
  EXPECT_EQ(HelmFor(+1, 3), +1);
  EXPECT_EQ(HelmFor(+1, -0.1f), -1);
  EXPECT_EQ(HelmFor(-1, -4), +1);
  EXPECT_EQ(HelmFor(0, -4), 0);
  EXPECT_EQ(HelmFor(-1, 0), -1);
}

TEST(ShipRules, ContactThresholds) {
  struct Case {
    float speed;
    bool sound, stop;
  } cases[] = {{1.9f, false, false}, {2, false, false}, {2.01f, true, false},
               {5, true, false},     {5.5f, true, true}, {40, true, true}};
  for (const Case& c : cases) {
    const ContactResponse r = ForContact(c.speed);
    EXPECT_EQ(r.impactSound, c.sound) << c.speed;
    EXPECT_EQ(r.emergencyStop, c.stop) << c.speed;
  }
}

TEST(ShipRules, AContactsBlowIsItsClosingSpeedAlongTheNormal) {
  struct Case {
    Vec3 velocity, normal;
    float blow;
  } cases[] = {{{0, 0, -6}, {0, 0, 1}, 6},         // head-on
               {{0, 1.1f, 0}, {0, 0, -1}, 0},      // heaving along a cliff face
               {{3, 0, -4}, {0, 0, 2}, 4},         // at a slant; the normal's length aside
               {{-2.66f, 0.23f, -3.08f}, {-0.95f, 0, -0.31f}, 3.48f},
               {{0, 0, -6}, {0, 0, 0}, 0}};        // no normal: no contact to speak of
  for (const Case& c : cases) EXPECT_NEAR(ImpactSpeed(c.velocity, c.normal), c.blow, 0.02f) << c.blow;
}

TEST(ShipRules, HullIsLitAfterFiveInTheEveningAndUntilSevenInTheMorning) {
  struct Case {
    float hour, emission;
  } cases[] = {{0, 1},    {3.5f, 1},  {7.0f, 1},  {7.01f, 0}, {12, 0},
               {17.0f, 0}, {17.01f, 1}, {23.9f, 1}, {24, 1},    {-1, 0}};
  for (const Case& c : cases) EXPECT_EQ(HullEmission(c.hour), c.emission) << c.hour;
  EXPECT_EQ(HullEmission(std::nullopt), 0);
}

}  // namespace
