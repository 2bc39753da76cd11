// The HUD's small widgets: the lever's display, the eased slider, the arrow on the
// water that points to a route target, and the looping decorations of the drawn
// HUD (the sinking alert's red pulse, the jump button's glow and rocking, the
// tutorial hand's pulse and rings).
#include <gtest/gtest.h>

#include "hud/AlertAnims.h"
#include "hud/CustomButtonThrust.h"
#include "hud/GlowAnim.h"
#include "hud/HandAnim.h"
#include "hud/HudFixture.h"
#include "hud/IndicatorArrows.h"
#include "hud/SliderCustom.h"
#include "hud/SmallInfoShake.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/core/Template.h"

using namespace bm;
using bm::test::HudFixture;

namespace {

TEST(ThrustLever, FivePressesAheadLightTwoBarsAndAsternFromStopLightsOnlyItsOwn) {
  Engine engine;
  auto* lever = CreateGameObject("Thrust")->AddComponent<CustomButtonThrust>();
  for (int i = 0; i < 5; ++i) lever->ToggleThrustDown(+1);
  EXPECT_EQ(lever->toggleIndex, 2);
  EXPECT_TRUE(lever->listToggleUpDown[0].enabled);
  EXPECT_TRUE(lever->listToggleUpDown[1].enabled);
  EXPECT_EQ(lever->thrustUp.scale, 1.2f);
  lever->ToggleThrustUp(+1);
  EXPECT_EQ(lever->thrustUp.scale, 1.0f);
  lever->ToggleThrustDown(-1);
  EXPECT_TRUE(lever->listToggleUpDown[0].enabled);
  EXPECT_FALSE(lever->listToggleUpDown[1].enabled);

  auto* other = CreateGameObject("Thrust2")->AddComponent<CustomButtonThrust>();
  for (int press = 0; press < 2; ++press) {
    other->ToggleThrustDown(-1);
    EXPECT_EQ(other->toggleIndex, -1);
    EXPECT_TRUE(other->listToggleUpDown[2].enabled);
    EXPECT_FALSE(other->listToggleUpDown[0].enabled || other->listToggleUpDown[1].enabled);
  }
  other->ToggleThrustDown(7);  // not a direction
  EXPECT_EQ(other->toggleIndex, -1);
}

TEST(SliderCustom, HalfOfA200UnitBarEasesToOneHundredByTenTimesTheFrameTime) {
  SliderCustom s;
  s.widthValue = 200;
  s.Start();
  s.SetValue(0.5f);
  s.Step(1.0f / 30);
  EXPECT_NEAR(s.fillWidth, 200 - 100.0f / 3, 1e-3f);
  for (int i = 0; i < 120; ++i) s.Step(1.0f / 30);
  EXPECT_NEAR(s.fillWidth, 100, 0.01f);
  s.SetValue(1.7f);  // the hull's condition is not clamped; the bar is
  EXPECT_EQ(s.sliderValue, 1.0f);
  s.Step(0.5f);  // a frame below 10 fps lands instead of overshooting
  EXPECT_EQ(s.fillWidth, 200.0f);
}

struct Arrow : HudFixture {
  IndicatorArrows* arrow = nullptr;
  void SetUp() override {
    BootFreeSailing("Ocean_Europe");
    auto t = Resources::LoadTemplate("IndicatorArrows");
    ASSERT_TRUE(t);
    arrow = Instantiate(*t)->GetComponent<IndicatorArrows>();
    ASSERT_TRUE(arrow);
  }
};

TEST_F(Arrow, TheShorterArcDecidesAndTheAlphaReachingTheMaterialStaysWithinZeroToOne) {
  const Vec3 p = controller->transform().position();
  // Ship heading 350, the target at a bearing of 10: 20 degrees apart, on course.
  controller->transform().SetRotation(Euler(Vec3(0, 350, 0)));
  const float b = glm::radians(10.0f);
  arrow->target = p + Vec3(std::sin(b), 0, std::cos(b)) * 5000.0f;
  EXPECT_NEAR(IndicatorArrows::HeadingDifference(350, 10), 20, 1e-4f);
  Frames(1);
  EXPECT_LT(arrow->alphaValue, 0);
  EXPECT_EQ(arrow->shownAlpha(), 0.0f);  // not the internal -2
  Seconds(3);
  EXPECT_EQ(arrow->alphaValue, 0.0f) << "on course: the arrow stays hidden";

  // Heading away: it fades in over half a second.
  controller->transform().SetRotation(Euler(Vec3(0, 120, 0)));
  Seconds(0.6f);
  EXPECT_EQ(arrow->alphaValue, 1.0f);
  EXPECT_NEAR(arrow->transform().eulerAngles().y, 10, 0.5f);  // aimed at the target

  // Within 200 m it fades out whatever the heading.
  arrow->target = controller->transform().position() + Vec3(100, 0, 0);
  Seconds(0.6f);
  EXPECT_EQ(arrow->alphaValue, 0.0f);
}

struct Decorations : HudFixture {
  template <class T>
  T* In(const std::string& path) {
    Transform* t = hud->transform().Find(path);
    EXPECT_TRUE(t) << path;
    T* c = t ? t->gameObject().GetComponent<T>() : nullptr;
    EXPECT_TRUE(c) << path;
    return c;
  }
};

// The sinking alert: text and banner in red, their alpha up over a second and
// down over the next, again and again.
TEST_F(Decorations, TheSinkingAlertPulsesRedUpAndDownOnceASecondEachWay) {
  BootFreeSailing();
  auto* alert = In<AlertAnims>("Safe/Alert");
  ASSERT_TRUE(alert);
  Text* text = alert->text.get();
  Image* banner = alert->img.get();
  ASSERT_TRUE(text && banner);
  alert->gameObject().SetActive(true);
  struct At {
    double seconds;
    float alpha;
  };
  const At table[] = {{0.5, 0.5f}, {1.0, 1.0f}, {1.5, 0.5f}, {2.0, 0.0f}, {2.5, 0.5f}};
  double t = 0;
  for (const At& at : table) {
    Seconds(at.seconds - t);
    t = at.seconds;
    EXPECT_NEAR(text->color.w, at.alpha, 0.04f) << at.seconds;
    EXPECT_EQ(text->color, banner->color);
    EXPECT_EQ(Vec3(text->color), Vec3(0.95f, 0.25f, 0.2f)) << "the alert's red";
  }
}

// The jump button glows (its glow's alpha follows its curve back and forth) and
// rocks (its roll follows its curve, -4 to 4 degrees).
TEST_F(Decorations, TheJumpButtonGlowsAndRocksOnItsCurves) {
  BootFreeSailing();
  hud->ShowJumpBtn(true, Vec3(0));
  Frames(1);
  auto* glow = In<GlowAnim>("Safe/DefaultUI/Jump/Glow");
  auto* shake = In<SmallInfoShake>("Safe/DefaultUI/Jump");
  ASSERT_TRUE(glow && shake);
  Image* img = glow->myImg.get();
  ASSERT_TRUE(img);
  float lowest = 1, highest = 0, leftmost = 0, rightmost = 0;
  for (int i = 0; i < 150; ++i) {
    Frames(1);
    EXPECT_NEAR(img->color.w, glow->alphaAnimCurve.Evaluate(glow->animCurveTime), 1e-6f);
    lowest = std::min(lowest, img->color.w);
    highest = std::max(highest, img->color.w);
    const float roll = DeltaAngle(0, shake->transform().localEulerAngles().z);
    leftmost = std::min(leftmost, roll);
    rightmost = std::max(rightmost, roll);
  }
  EXPECT_LT(lowest, 0.05f);
  EXPECT_GT(highest, 0.35f);
  EXPECT_NEAR(leftmost, -4, 0.3f);
  EXPECT_NEAR(rightmost, 4, 0.3f);

  // Without ping-pong the time starts again from 0 after reaching 1.
  glow->pingPong = false;
  glow->animCurveTime = 0.99f;
  glow->animCurveDir = 1;
  Frames(1);
  EXPECT_EQ(glow->animCurveTime, 0.0f);
}

// The tutorial hand: its scale follows its curve, and each end of a pulse shows
// the first ring at once, the next ones 0.1 s apart, and hides them all together
// one tick after the last.
TEST_F(Decorations, TheTutorialHandPulsesAndThrowsItsRingsAtEachEndOfAPulse) {
  BootMission(0);
  for (int i = 0; i < 300 && !hud->tutorial; ++i) Frames(1);
  ASSERT_TRUE(hud->tutorial);
  auto* hand = In<HandAnim>("Safe/Tutorial/Hand");
  ASSERT_TRUE(hand);
  ASSERT_EQ(hand->listCircle.size(), 3u);
  auto ringsShown = [&] {
    int n = 0;
    for (const auto& r : hand->listCircle) n += r.get() && r.get()->activeSelf();
    return n;
  };
  // Until the curve time turns at 1, then frame by frame.
  for (int i = 0; i < 90 && hand->animDir > 0; ++i) Frames(1);
  ASSERT_LT(hand->animDir, 0);
  EXPECT_NEAR(hand->transform().localScale().x, hand->animCurve.Evaluate(hand->animCurveTime), 1e-6f);
  std::vector<int> shown;
  for (int i = 0; i < 16; ++i) {
    shown.push_back(ringsShown());
    Frames(1);
  }
  // 30 fps: the end's frame shows the first ring; 0.1 s later the second, then the
  // third; then none, all at once.
  EXPECT_EQ(shown.front(), 1);
  const auto gone = std::find(shown.begin(), shown.end(), 0);
  ASSERT_NE(gone, shown.end()) << "the rings went";
  EXPECT_TRUE(std::is_sorted(shown.begin(), gone));
  EXPECT_EQ(*(gone - 1), 3);
  EXPECT_EQ(std::count(shown.begin(), gone, 2), std::count(shown.begin(), gone, 1)) << "0.1 s each";
  EXPECT_TRUE(std::all_of(gone, shown.end(), [](int n) { return n == 0; }));
}

}  // namespace
