#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/math/Math.h"

using namespace bm;

namespace {
void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}
}  // namespace

TEST(Math, EulerConventionsRotateForwardAsDocumented) {
  struct Case {
    Vec3 euler;
    Vec3 forward;  // where local +z ends up
  };
  const float h = 0.5f, c = std::sqrt(3.0f) / 2.0f;
  const Case cases[] = {
      {{0, 90, 0}, {1, 0, 0}},     // positive yaw turns the bow to starboard
      {{0, -90, 0}, {-1, 0, 0}},
      {{-30, 0, 0}, {0, h, c}},    // negative pitch tilts the bow upward
      {{30, 0, 0}, {0, -h, c}},
      {{0, 0, 45}, {0, 0, 1}},     // roll keeps the bow where it is
      {{-30, 90, 0}, {c, h, 0}},   // pitch first, then yaw: the tilted bow swings to +x
  };
  for (const auto& tc : cases) ExpectNear(Euler(tc.euler) * Axis::kForward, tc.forward);
}

TEST(Math, EulerCompositionIsYawThenPitchThenRoll) {
  Vec3 e(20, 30, 40);
  Quat expected = AngleAxis(30, Axis::kUp) * AngleAxis(20, Axis::kRight) * AngleAxis(40, Axis::kForward);
  Quat q = Euler(e);
  EXPECT_NEAR(std::abs(glm::dot(q, expected)), 1.0f, 1e-6f);
}

TEST(Math, EulerReadBackLiesInZeroTo360AndRoundTrips) {
  const Vec3 cases[] = {{0, -90, 0}, {-30, 0, 0}, {10, 200, -15}, {0, 359.5f, 0}, {45, -720, 10}};
  for (Vec3 e : cases) {
    Vec3 back = EulerAngles(Euler(e));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
    EXPECT_NEAR(Angle(Euler(back), Euler(e)), 0.0f, 0.05f);
  }
  ExpectNear(EulerAngles(Euler(0, -90, 0)), {0, 270, 0}, 1e-3f);
  ExpectNear(EulerAngles(Euler(-30, 0, 0)), {330, 0, 0}, 1e-3f);
}

// The righting rule and the heading read every physics step use the short forms;
// a hull must move exactly as it did with the full Euler conversions.
TEST(Math, YawRotationAndEulerYawAgreeWithTheFullConversionsToTheBit) {
  const auto bits = [](Quat q) {
    return std::array<std::uint32_t, 4>{std::bit_cast<std::uint32_t>(q.w), std::bit_cast<std::uint32_t>(q.x),
                                        std::bit_cast<std::uint32_t>(q.y), std::bit_cast<std::uint32_t>(q.z)};
  };
  for (float yaw = -725.0f; yaw <= 725.0f; yaw += 0.37f) {
    for (float y : {yaw, std::nextafter(yaw, 1e9f)}) EXPECT_EQ(bits(YawRotation(y)), bits(Euler(0, y, 0))) << y;
  }
  for (float y : {0.0f, -0.0f, 90.0f, 180.0f, -180.0f, 270.0f, 360.0f, 1e-30f, -1e-30f, 3.6e5f})
    EXPECT_EQ(bits(YawRotation(y)), bits(Euler(0, y, 0))) << y;
  // A heading that is not a number turns every part into one, as the full form does.
  for (float y : {INFINITY, -INFINITY, NAN}) {
    const Quat q = YawRotation(y);
    EXPECT_TRUE(std::isnan(q.w) && std::isnan(q.x) && std::isnan(q.y) && std::isnan(q.z)) << y;
  }
  // Headings of hulls heeled and trimmed, and of one standing on her bow or stern.
  for (float pitch : {-90.0f, -89.9999f, -20.0f, 0.0f, 3.5f, 45.0f, 89.9999f, 90.0f})
    for (float yaw = 0; yaw < 360; yaw += 7.3f)
      for (float roll : {-30.0f, 0.0f, 12.0f}) {
        const Quat q = Euler(pitch, yaw, roll);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(EulerYaw(q)), std::bit_cast<std::uint32_t>(EulerAngles(q).y))
            << pitch << " " << yaw << " " << roll;
      }
}

TEST(Math, LookRotationAndRightAxis) {
  Quat q = LookRotation({1, 0, 0});
  ExpectNear(q * Axis::kForward, {1, 0, 0});
  ExpectNear(q * Axis::kRight, {0, 0, -1});
  ExpectNear(glm::cross(Axis::kUp, Axis::kForward), Axis::kRight);
}

TEST(Math, AngleHelpersTakeTheShorterArc) {
  EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(DeltaAngle(10, 350), -20);
  EXPECT_FLOAT_EQ(MoveTowardsAngle(350, 10, 5), 355);
  EXPECT_FLOAT_EQ(MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  EXPECT_FLOAT_EQ(MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
  EXPECT_FLOAT_EQ(Lerp(0.0f, 10.0f, 2.0f), 10.0f);
  EXPECT_NEAR(SignedAngle({0, 0, 1}, {1, 0, 0}, Axis::kUp), 90.0f, 1e-4f);
}
