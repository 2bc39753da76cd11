// The mesh sea: its rules at their thresholds, and the scene that carries it
// (assets/scenes/MeshSea.json) booted and run headless as the program runs it.
#include <gtest/gtest.h>

#include <cmath>

#include "app/GameRunner.h"
#include "camera/CameraController.h"
#include "ocean/MeshSwell.h"
#include "ocean/OceanManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/SkyDome.h"

namespace bm {
namespace {

constexpr float kHalfPi = 1.5707963f;

TEST(MeshSwell, BothCrestsStandAtFourTimesTheAmplitudeAndBothTroughsAtRest) {
  const SwellSettings s{2, 3, 5};
  // (P + W) / worldScale x freq = +-pi/2 on both axes at t = 0; P and W add.
  const float crest = kHalfPi * s.worldScale / s.freq;
  struct Case {
    Vec3 objectPos, offset;
    float height;
  } cases[] = {
      {Vec3(0), Vec3(crest, 0, crest), 8},
      {Vec3(crest, 0, 0), Vec3(0, 0, crest), 8},
      {Vec3(0), Vec3(-crest, 0, -crest), 0},
      {Vec3(0), Vec3(crest, 0, -crest), 6},  // the first swell counts one and a half times
      {Vec3(0), Vec3(-crest, 0, crest), 2},
      {Vec3(0), Vec3(0), 4},
  };
  for (const Case& c : cases) EXPECT_NEAR(SwellHeight(2, 0, c.objectPos, c.offset, s), c.height, 1e-5f);
  // The second swell runs at 1/1.2 of the first's pace.
  const float t = kHalfPi * s.speed;
  EXPECT_NEAR(SwellHeight(2, t, Vec3(0), Vec3(0), s), 4 + 0.5f * (4 + 2 + 2 * std::sin(t / (s.speed * 1.2f))),
              1e-5f);
  EXPECT_FLOAT_EQ(SwellPhase(6, s), 2);
  EXPECT_FLOAT_EQ(SwellPhase2(6, s), 2 / 1.2f);
}

TEST(MeshSwell, TheCameraLimitByTheSwell) {
  struct Case {
    float b, want;
  } cases[] = {
      {0, -5}, {10, -5}, {30, -5},  // at most 10 and exactly 30: at once
      {10.01f, -5 + (-10 + 5) * 0.5f}, {29.99f, -5 + (-10 + 5) * 0.5f}, {30.01f, -5 + (-20 + 5) * 0.5f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(CameraLimit(-5, c.b, 0.5f), c.want) << "b = " << c.b;
  EXPECT_FLOAT_EQ(CameraLimit(-7, 40, 2), -20) << "the factor is clamped at 1";
  EXPECT_FLOAT_EQ(SwellLag(0, 1, 1), 0.1f);
  EXPECT_FLOAT_EQ(SwellLag(0, 1, 20), 1);
}

struct MeshSeaRun : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(StartFirstScene(engine, "MeshSea"));
    Frame();
    sea = OceanManager::instance.get();
    ASSERT_TRUE(sea);
    ASSERT_TRUE(sea->mat());
  }
  void Frame() { engine.Frame(kHeadlessFrameSeconds); }
  void Seconds(double s) {
    for (int i = 0; i < std::lround(s / kHeadlessFrameSeconds); ++i) Frame();
  }
  // Every vertex where the rule puts it for the amplitude of the frame before.
  void ExpectVerticesAt(float a) const {
    const Transform& tf = sea->transform();
    float worst = 0;
    for (const Vec3& v : sea->vertices()) {
      const Vec3 flat(v.x, 0, v.z);
      const float want = SwellHeight(a, Time::time(), tf.position(), tf.rotation() * (tf.lossyScale() * flat), sea->swell());
      worst = std::max(worst, std::abs(v.y - want));
    }
    EXPECT_LT(worst, 1e-4f);
  }
  Engine engine;
  OceanManager* sea = nullptr;
};

TEST_F(MeshSeaRun, TheSwellBuildsUpSlowlyAndTheCameraFollowsItsLimit) {
  EXPECT_EQ(sea->vertices().size(), 101u * 101u);
  EXPECT_FLOAT_EQ(sea->swell().worldScale, 9);  // read back from the material
  // Two lags of about ten seconds each, in a row: small at first, most of it in a minute.
  Seconds(5);
  EXPECT_GT(sea->amplitudeLerp, 0.01f);
  EXPECT_LT(sea->amplitudeLerp, 0.2f);
  Seconds(55);
  EXPECT_GT(sea->amplitudeLerp, 1.0f);
  EXPECT_LT(sea->amplitudeLerp, sea->amplitude);
  EXPECT_FLOAT_EQ(sea->mat()->GetFloat("_Amp"), sea->amplitudeLerp);
  const float before = sea->amplitudeLerp;
  Frame();
  ExpectVerticesAt(before);
  EXPECT_FLOAT_EQ(sea->mat()->GetFloat("t"), SwellPhase(Time::time(), sea->swell()));
  // The colour follows the sky's hour.
  ASSERT_TRUE(SkyDome::instance);
  EXPECT_EQ(sea->mat()->GetColor("_Color1"), sea->color.Evaluate(SkyDome::instance->hour / 24));
  // A swell of 2 m leaves the camera its usual limit; a high one lifts it.
  ASSERT_TRUE(CameraController::instance);
  EXPECT_FLOAT_EQ(CameraController::instance->clampAngleValue, -5);
  sea->waveMultiplierLerp = 1;  // the full swell, held where it is set
  sea->amplitudeLerp = sea->amplitude = 35;
  Seconds(3);
  EXPECT_LT(CameraController::instance->clampAngleValue, -18) << "most of the way to -20";
  sea->amplitudeLerp = sea->amplitude = 30;
  Frame();
  EXPECT_FLOAT_EQ(CameraController::instance->clampAngleValue, -5) << "exactly 30: at once";
}

TEST_F(MeshSeaRun, WithoutACameraControllerTheSeaGoesOn) {
  ASSERT_TRUE(CameraController::instance);
  Destroy(&CameraController::instance->gameObject());
  Frame();
  EXPECT_FALSE(CameraController::instance);
  Seconds(20);
  EXPECT_GT(sea->amplitudeLerp, 0.1f);
  EXPECT_FLOAT_EQ(sea->mat()->GetFloat("_Amp"), sea->amplitudeLerp);
  const float before = sea->amplitudeLerp;
  Frame();
  ExpectVerticesAt(before);
}

}  // namespace
}  // namespace bm
