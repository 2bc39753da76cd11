// Time compression in the booted game: 8x reaches the state 1x reaches over the
// same game time, and the HUD drops back to 1x when the player should be watching.
#include "hud/HudFixture.h"
#include "hud/TimeCompression.h"
#include "platform/core/Engine.h"

using namespace bm;
using bm::test::HudFixture;

namespace {

struct Compression : HudFixture {
  // Free sailing under way for `gameSeconds` at `scale`; the ship's final state.
  struct State {
    Vec3 start, position;
    float startHeading, heading, knots;
  };
  State Sail(int scale, double gameSeconds) {
    BootFreeSailing("Ocean_Europe");
    if (HasFailure()) return {};
    AnchorRaised();
    const Vec3 start = controller->transform().position();
    const float startHeading = controller->transform().eulerAngles().y;
    for (int i = 0; i < 2; ++i) hud->ThrustStep(+1);
    while (hud->timeCompression.scale() < scale) hud->TimeFaster();
    EXPECT_EQ(Time::timeScale(), static_cast<float>(scale));
    const double end = engine.time() + gameSeconds;
    // The helm goes over once the ship has way on, 24 s in.
    while (engine.time() + 1e-6 < end) {
      if (ship->sideDir == 0 && engine.time() + 1e-6 >= end - gameSeconds / 2) hud->Helm(+1);
      Frames(1);
    }
    EXPECT_EQ(hud->timeCompression.scale(), scale) << "nothing should have reset it";
    return {start, controller->transform().position(), startHeading, controller->transform().eulerAngles().y,
            ship->SpeedKnot()};
  }
};

TEST(TimeCompressionRules, StepsThroughOneTwoFourEightAndRaisesTheStepCap) {
  TimeCompression t;
  EXPECT_FALSE(t.Slower());
  std::vector<int> seen = {t.scale()};
  while (t.Faster()) seen.push_back(t.scale());
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 4, 8}));
  EXPECT_EQ(t.MaxStepsPerFrame(8), 64);
  EXPECT_EQ(t.Caption(), "Time x8");
  t.Cycle();
  EXPECT_EQ(t.scale(), 1);
}

TEST(TimeCompressionRun, EightTimesEndsInTheStateOneTimeReachesOverTheSameGameTime) {
  auto run = [](int scale) {
    struct Run : Compression {
      void TestBody() override {}
    } r;
    return r.Sail(scale, 48);  // 48 s: a whole number of frames at both rates
  };
  const auto one = run(1);
  const auto eight = run(8);
  // A compressed frame is simulated as eight frames of 1x, so the same steps and
  // the same frame work (the engine's power easing, the wave heights under the
  // hull) fall at the same game times: the two passages end in the same state.
  EXPECT_GT(glm::distance(one.start, one.position), 200.0f) << "it did sail";
  EXPECT_EQ(one.position, eight.position) << "distance " << glm::distance(one.position, eight.position);
  EXPECT_EQ(one.heading, eight.heading);
  EXPECT_EQ(one.knots, eight.knots);
  EXPECT_GT(std::fabs(DeltaAngle(one.startHeading, one.heading)), 5.0f) << "it did turn";
}

TEST_F(Compression, BackToOneOnPauseOnAMissionWindowNearAWaypointAndOnAHit) {
  BootFreeSailing("Ocean_Europe");
  AnchorRaised();
  auto compress = [&] {
    for (int i = 0; i < 3; ++i) hud->TimeFaster();
  };
  compress();
  ASSERT_EQ(Time::timeScale(), 8.0f);
  EXPECT_EQ(engine.maxFixedStepsPerFrame(), 64);
  hud->TogglePause();
  EXPECT_EQ(Time::timeScale(), 0.0f);
  hud->TogglePause();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(hud->textTimeScale.text, "Time x1");

  compress();
  ship->life -= 5;  // a collision
  Frames(2);
  EXPECT_EQ(Time::timeScale(), 1.0f);

  compress();
  hud->SetWaypointPos(controller->transform().position() + Vec3(300, 0, 0));
  Frames(1);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  hud->SetWaypointPos(controller->transform().position() + Vec3(3000, 0, 0));
  compress();
  Frames(1);
  EXPECT_EQ(Time::timeScale(), 8.0f) << "far from the waypoint it keeps the rate";

  hud->ToggleMap();
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
