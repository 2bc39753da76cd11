/*
 * Drives a screen fade two ways, by calling its tick directly to count steps and by running engine
 * frames to check its timing, and compares the resulting alpha, image colours and completion
 * events with exact values. The fade's colour, speed, instance and events are static, so state
 * outlives a single fade object: the fixture sets the speed before creating one and drops its
 * subscriptions afterwards. Completions land in one log, whose growth tells the stepping helper
 * when a fade has ended.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera/FadeTransition.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"

using namespace bm;

namespace {

constexpr double kFrame = 1.0 / 30.0;

// A fade object with both blank images, and a log of every completion it raises.
struct Fade : ::testing::Test {
  Engine engine;
  FadeTransition* fade = nullptr;
  ScreenOverlay* image = nullptr;
  ScreenOverlay* image2 = nullptr;
  std::vector<std::string> done;  // "OUT:tag" / "IN:tag"

  void SetUp() override {
    GameObject* go = CreateGameObject("FadeTransition");
    image = CreateGameObject("Blank", &go->transform())->AddComponent<ScreenOverlay>();
    image2 = CreateGameObject("Blank2", &go->transform())->AddComponent<ScreenOverlay>();
    FadeTransition::_speed = 2;  // process-wide: another test may have left a camera speed
    fade = go->AddComponent<FadeTransition>();
    fade->blankImage = image;
    fade->blankImage2 = image2;
    // The images are assigned only after AddComponent, so this call is what lets the fade set up
    // with them in place.
    fade->Initialize();  // as when the images come with the template, before Awake
    FadeTransition::onDoneFadeOUT.Subscribe(this, [this](std::string tag) { done.push_back("OUT:" + tag); });
    FadeTransition::onDoneFadeIN.Subscribe(this, [this](std::string tag) { done.push_back("IN:" + tag); });
  }
  // The events are static and the handlers capture this fixture, so a subscription left behind
  // would write into a destroyed log.
  void TearDown() override {
    FadeTransition::onDoneFadeOUT.Unsubscribe(this);
    FadeTransition::onDoneFadeIN.Unsubscribe(this);
  }
  // Reads the shared colour rather than an image, so it also works when the fade has no images.
  float alpha() const { return FadeTransition::color.w; }
  // Steps the fade by hand until it raises an event; returns the number of steps.
  int StepsUntilDone(int limit = 1000) {
    // Only growth counts, so completions logged by earlier fades need not be cleared. The step
    // that raises the event is included in the result, and a fade that never completes returns the
    // limit instead of hanging.
    const size_t before = done.size();
    int steps = 0;
    while (done.size() == before && steps < limit) {
      fade->CustomUpdate();
      ++steps;
    }
    return steps;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
  }
};

// A tick moves alpha by a hundredth of the speed: 0.02 at speed 2, 0.05 at speed 5. To black at 5
// takes 1 / 0.05 = 20 ticks; to clear takes 0.9 / 0.05 = 18.
TEST_F(Fade, TickCountsAtSpeedTwoAndAtTheCameraSpeed) {
  struct Case {
    float speed;
    int toBlack, toClear;
  };
  // 50 steps of 0.02 land just below 1 in float arithmetic; a fade to clear stops at 0.1.
  for (Case c : {Case{2, 51, 46}, Case{5, 20, 18}}) {
    SCOPED_TRACE(c.speed);
    FadeTransition::FadeOUT(c.speed, "out", FadeType::CAM);
    EXPECT_EQ(StepsUntilDone(), c.toBlack);
    EXPECT_EQ(alpha(), 1.0f);
    FadeTransition::FadeIN(c.speed, "in", FadeType::CAM);
    EXPECT_EQ(StepsUntilDone(), c.toClear);
    EXPECT_EQ(alpha(), 0.0f);  // the last tenth is skipped in one jump
  }
  EXPECT_EQ(done, (std::vector<std::string>{"OUT:out", "IN:in", "OUT:out", "IN:in"}));
}

TEST_F(Fade, CompletionIsRaisedOnceAndLaterTicksChangeNothing) {
  FadeTransition::FadeOUT(2, "SceneLoad", FadeType::CANVAS_CAM);
  StepsUntilDone();
  for (int i = 0; i < 20; ++i) fade->CustomUpdate();
  EXPECT_EQ(done, (std::vector<std::string>{"OUT:SceneLoad"}));
  EXPECT_EQ(image->color, Vec4(0, 0, 0, 1));
}

TEST_F(Fade, ARestartedFadeReportsOnlyItsNewTag) {
  FadeTransition::FadeOUT(2, "Camera", FadeType::CAM);
  // Thirty ticks bring alpha to about 0.6. Had the second fade carried on from there, it would
  // need some 20 more ticks, not 51.
  for (int i = 0; i < 30; ++i) fade->CustomUpdate();
  FadeTransition::FadeOUT(2, "MenuScene", FadeType::CAM);
  EXPECT_EQ(alpha(), 0.0f);  // starts again from clear
  EXPECT_EQ(StepsUntilDone(), 51);
  EXPECT_EQ(done, (std::vector<std::string>{"OUT:MenuScene"}));
}

TEST_F(Fade, FadeToBlackOnABlackScreenFlashesClearFirst) {
  FadeTransition::FadeOUT(2, "a", FadeType::CAM);
  StepsUntilDone();
  FadeTransition::FadeOUT(2, "b", FadeType::CAM);
  fade->CustomUpdate();
  EXPECT_NEAR(image->color.w, 0.02f, 1e-6);
  // One tick was already spent above, leaving 50 of the 51.
  EXPECT_EQ(StepsUntilDone(), 50);
  EXPECT_EQ(done.back(), "OUT:b");
}

TEST_F(Fade, CamFadesLeaveTheSecondImageAlone) {
  // A grey that no fade produces, so a stray write to this image would show.
  image2->color = Vec4(0.3f, 0.3f, 0.3f, 0.5f);
  FadeTransition::FadeIN(2, "", FadeType::CAM);
  StepsUntilDone();
  EXPECT_EQ(image->color.w, 0.0f);
  EXPECT_EQ(image2->color, Vec4(0.3f, 0.3f, 0.3f, 0.5f));

  FadeTransition::FadeOUT(2, "Restart", FadeType::CANVAS_CAM);
  fade->CustomUpdate();
  // 0.02 rather than 0.52: the image takes the fade's own alpha and does not add to what it held.
  EXPECT_NEAR(image2->color.w, 0.02f, 1e-6);
}

TEST_F(Fade, WorksWithoutImagesAndWithoutSubscribers) {
  fade->blankImage.reset();
  fade->blankImage2.reset();
  FadeTransition::FadeOUT(2, "x", FadeType::CANVAS_CAM);
  EXPECT_EQ(StepsUntilDone(), 51);
  // The framework calls TearDown again after the test, so unsubscribing twice has to be harmless.
  // With nothing logged any more, the ticks below are counted by hand.
  TearDown();  // no subscribers left
  FadeTransition::FadeIN(2, "y", FadeType::CAM);
  for (int i = 0; i < 46; ++i) fade->CustomUpdate();
  EXPECT_EQ(alpha(), 0.0f);
}

TEST_F(Fade, StartsBlackAndStepsOncePerFrameAfterOneSecond) {
  EXPECT_EQ(alpha(), 1.0f);
  EXPECT_EQ(image->color.w, 1.0f);
  EXPECT_EQ(image2->color.w, 1.0f);
  Frames(29);  // under one second: the timer has not fired yet
  EXPECT_EQ(alpha(), 1.0f);
  // The first step lands on frame 30 (t = 1 s), then one step per frame.
  int frames = 0;
  while (done.empty() && frames < 200) {
    Frames(1);
    ++frames;
  }
  // Frames 30 to 75 carry the 46 steps to clear. The fade begun at creation reports an empty tag.
  EXPECT_EQ(frames, 46);
  EXPECT_EQ(done, (std::vector<std::string>{"IN:"}));
  Frames(1);
  EXPECT_EQ(fade->alphaValue, 0.0f);
}

TEST_F(Fade, NothingAdvancesWhileTheGameIsPaused) {
  // Gets past the first second, so the timer is already ticking. The opening fade is replaced
  // before it completes, which is why the log is still empty below.
  Frames(31);
  FadeTransition::FadeOUT(2, "pause", FadeType::CAM);
  Frames(5);
  const float before = alpha();
  EXPECT_GT(before, 0.0f);
  Time::SetTimeScale(0);
  Frames(100);
  EXPECT_EQ(alpha(), before);
  EXPECT_EQ(fade->alphaValue, before);
  EXPECT_TRUE(done.empty());
  Time::SetTimeScale(1);
  // Five of the 51 steps were taken before the pause, so the remaining 46 fit in 60 frames.
  Frames(60);
  EXPECT_EQ(done, (std::vector<std::string>{"OUT:pause"}));
}

TEST_F(Fade, InstantSpeedJumpsToTheEnd) {
  FadeTransition::FadeOUT(FadeTransition::kInstantSpeed, "now", FadeType::CANVAS_CAM);
  // No tick runs in this test: the colour and the images are set inside the call itself.
  EXPECT_EQ(alpha(), 1.0f);
  EXPECT_EQ(image2->color.w, 1.0f);
  FadeTransition::FadeIN(FadeTransition::kInstantSpeed, "now", FadeType::CAM);
  EXPECT_EQ(alpha(), 0.0f);
}

TEST_F(Fade, SurvivesASceneChangeAndCreatingItResetsTheTimeScale) {
  Time::SetTimeScale(0);
  GameObject* other = CreateGameObject("Second");
  auto* second = other->AddComponent<FadeTransition>();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(FadeTransition::instance.get(), second);
  Destroy(other);
  Frames(1);
  EXPECT_FALSE(FadeTransition::instance);
  // The newest fade takes over the instance, and destroying it does not hand the place back to the
  // first, so the test restores it.
  FadeTransition::instance = fade;
  EXPECT_TRUE(fade->gameObject().survivesSceneChange());
}

}  // namespace

// Runs without the fixture, so the image links and the black paint must come from instantiating
// the template, with no Initialize call here.
TEST(FadeTemplate, CreatesTheFadeWithBothImagesPaintedBlack) {
  Engine engine;
  auto t = Resources::LoadTemplate("FadeTransition");
  ASSERT_TRUE(t);
  GameObject* go = Instantiate(*t);
  auto* fade = go->GetComponent<FadeTransition>();
  ASSERT_TRUE(fade);
  ASSERT_TRUE(fade->blankImage && fade->blankImage2);
  EXPECT_NE(fade->blankImage.get(), fade->blankImage2.get());
  EXPECT_EQ(fade->blankImage->color, Vec4(0, 0, 0, 1));
  EXPECT_EQ(fade->blankImage2->color, Vec4(0, 0, 0, 1));
  EXPECT_TRUE(go->survivesSceneChange());
}
