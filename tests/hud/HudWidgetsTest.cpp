// The HUD's small widgets: the lever's display, the eased slider, and the arrow
// on the water that points to a route target.
#include <gtest/gtest.h>

#include "hud/CustomButtonThrust.h"
#include "hud/HudFixture.h"
#include "hud/IndicatorArrows.h"
#include "hud/SliderCustom.h"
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

}  // namespace
