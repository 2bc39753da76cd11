// The HUD's controls in the booted game scene: what each press does to the ship,
// the camera and the HUD's own texts, frame by frame.
#include "camera/FadeTransition.h"
#include "hud/CustomButtonThrust.h"
#include "hud/HudFixture.h"
#include "platform/core/Engine.h"
#include "vessel/ShipEffectsController.h"

using namespace bm;
using bm::test::HudFixture;

namespace {

// Drives the HUD by calling its methods directly, then reads the effect on the ship, the lever,
// the camera and the captions. BootFreeSailing comes first in each test, since hud, ship and cam
// are used right after it. Time moves only through Frames and Seconds, so a check placed before
// such a call sees what the press did at once, and one placed after it sees timers and fades. The
// light mode and the fade event are static, so the tests that touch them set or release them
// themselves.
struct HudControls : HudFixture {};

TEST_F(HudControls, ThrustAndHelmReachTheShipAndTheLever) {
  BootFreeSailing();
  AnchorRaised();
  CustomButtonThrust* lever = hud->thrustControl.get();
  ASSERT_TRUE(lever);
  hud->ThrustStep(+1);
  EXPECT_EQ(ship->thrust, Ship::Thrust::MIN);
  EXPECT_EQ(lever->toggleIndex, 1);
  EXPECT_TRUE(lever->listToggleUpDown[0].enabled);
  for (int i = 0; i < 4; ++i) hud->ThrustStep(+1);  // five presses from stop: full ahead
  EXPECT_EQ(ship->thrust, Ship::Thrust::MAX);
  EXPECT_TRUE(lever->listToggleUpDown[0].enabled && lever->listToggleUpDown[1].enabled);
  // One step back from full ahead must already give MIN, clearing the second toggle and keeping
  // the first.
  hud->ThrustStep(-1);
  EXPECT_EQ(ship->thrust, Ship::Thrust::MIN);
  EXPECT_TRUE(lever->listToggleUpDown[0].enabled);
  EXPECT_FALSE(lever->listToggleUpDown[1].enabled);
  hud->ThrustStep(+1);
  Seconds(30);  // way on
  ASSERT_GT(ship->SpeedKnot(), 1.0f);
  hud->Helm(+1);
  EXPECT_EQ(ship->sideDir, 1);
  EXPECT_TRUE(lever->listBtnRightLeft[0].enabled);
  const float yaw = controller->transform().eulerAngles().y;
  Seconds(5);
  EXPECT_GT(DeltaAngle(yaw, controller->transform().eulerAngles().y), 1.0f);  // to starboard
  hud->Helm(0);
  EXPECT_EQ(ship->sideDir, 0);
  EXPECT_FALSE(lever->listBtnRightLeft[0].enabled);
  // Thrust is still MAX from the last step up, so the zeros below show a real reset.
  hud->StopShip();
  EXPECT_EQ(ship->thrust, Ship::Thrust::OFF);
  EXPECT_EQ(lever->toggleIndex, 0);  // the stop handler resets the lever
  EXPECT_FALSE(lever->listToggleUpDown[0].enabled);
}

TEST_F(HudControls, TheAnchorRingTakesFiveSecondsIgnoresPressesAndCommitsAtItsEnd) {
  BootFreeSailing();
  ASSERT_TRUE(ship->anchored);  // lying at the berth; the HUD raises it on start
  Frames(2);
  EXPECT_FALSE(hud->anchorDone);
  EXPECT_EQ(hud->textAnchor.text, "Anchor Up");
  // Checks on both sides of the five seconds: still anchored after about 4.5 s, raised after about
  // 5.2 s.
  Seconds(4.5);
  EXPECT_TRUE(ship->anchored);
  Seconds(0.7);
  EXPECT_FALSE(ship->anchored);
  EXPECT_TRUE(hud->anchorDone);

  hud->ChangeAnchor();  // down
  EXPECT_EQ(hud->textAnchor.text, "Anchor Down");
  Seconds(2);
  hud->ChangeAnchor();  // ignored mid-movement
  // The HUD's flag already holds the requested state while the ship's changes only when the ring
  // completes. A press that was not ignored would have flipped it back.
  EXPECT_TRUE(hud->anchored);
  Seconds(2.5);
  EXPECT_FALSE(ship->anchored);
  // 2 + 2.5 + 0.7 = 5.2 s since the first press. Had the second press restarted the ring, only 3.2
  // s would have run and the ship would not be anchored yet.
  Seconds(0.7);
  EXPECT_TRUE(ship->anchored);
  EXPECT_EQ(hud->imgAnchorState[2].color.w, 0.0f);  // the ring hides once done
}

TEST_F(HudControls, TheAlertBlinksEveryHalfSecondWhileAnchoredWithThrust) {
  BootFreeSailing();
  AnchorRaised();
  hud->ChangeAnchor();
  Seconds(5.3);
  ASSERT_TRUE(ship->anchored);
  // Anchored but without thrust: the alert needs both.
  EXPECT_FALSE(hud->textAnchorAlert.visible);
  hud->ThrustStep(+1);
  std::vector<bool> shown;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    // Stores a state only when it differs from the last one, so the size counts stretches of equal
    // visibility. Sixty frames are 2 s, or four stretches of 0.5 s, and a fifth when the blink is
    // out of step with the loop.
    if (shown.empty() || shown.back() != hud->textAnchorAlert.visible) shown.push_back(hud->textAnchorAlert.visible);
  }
  EXPECT_EQ(hud->textAnchorAlert.text, "The ship is anchored!!!");
  EXPECT_GE(shown.size(), 4u);  // 2 s: about four changes, one every 0.5 s
  EXPECT_LE(shown.size(), 5u);
  hud->StopShip();
  Frames(1);
  EXPECT_FALSE(hud->textAnchorAlert.visible);
}

TEST_F(HudControls, SevenLightPressesCycleBackWithTheirCaptions) {
  BootFreeSailing();
  // Static state that an earlier test may have changed; starting from AUTO makes the first press
  // land on Off and the seventh return to AUTO.
  ShipEffectsController::CurrentLight = ShipEffectsController::LightType::AUTO;
  const std::vector<std::string> captions = {
      "Nav. Lights Off", "Nav. Lights Anchored", "Nav. Lights Underway", "Nav. Lights Not Under Command",
      "Nav. Lights Not Under Command Underway", "Nav. Lights Restricted Maneuverability", "Nav. Lights Auto"};
  for (const std::string& caption : captions) {
    hud->ChangeLight();
    EXPECT_EQ(hud->textLight.text, caption);
    EXPECT_EQ(hud->textLight.alpha, 1.0f);
    EXPECT_EQ(Shown(hud->objLight), caption != "Nav. Lights Off") << caption;
  }
  EXPECT_EQ(ShipEffectsController::CurrentLight, ShipEffectsController::LightType::AUTO);
  Seconds(5.2);
  EXPECT_EQ(hud->textLight.alpha, 0.0f);  // faded over 5 s
}

TEST_F(HudControls, InfoBoxWithWaitZeroStaysAndAReplacementCancelsThePendingHide) {
  BootFreeSailing();
  hud->ShowInfo("Sail to the buoy", 0, 0);
  Frames(1);
  EXPECT_TRUE(Shown(hud->objInfoBox));
  EXPECT_EQ(hud->textInfo.text, "Sail to the buoy");
  Seconds(30);
  EXPECT_TRUE(Shown(hud->objInfoBox));

  hud->ShowInfo("First", 0, 2);
  Seconds(1);
  // Replaces the first box 1 s into its 2 s wait; the check comes at 4 s, well past the hide that
  // must be dropped.
  hud->ShowInfo("Second", 1, 0);
  Seconds(3);  // the first box's hide at 2 s never happens
  EXPECT_TRUE(Shown(hud->objInfoBox));
  EXPECT_EQ(hud->textInfoShadow.text, "Second");
}

TEST_F(HudControls, ANotificationFadesInStaysFiveSecondsAndASecondOneGetsItsFullTime) {
  BootFreeSailing();
  Frames(40);
  hud->ShowNotification("Discovered Default");
  Seconds(1.1);
  EXPECT_EQ(hud->textNotification.alpha, 1.0f);
  Seconds(4);  // 4 s fully visible
  // Arrives 5.1 s after the first text, whose time ends at about 6 s. With that time inherited,
  // this one would start to fade 0.9 s from now, and the check 5.1 s from now would fail.
  hud->ShowNotification("Discovered Kelmouth");
  Seconds(1.1);
  EXPECT_EQ(hud->textNotification.alpha, 1.0f);
  Seconds(4);
  EXPECT_EQ(hud->textNotification.alpha, 1.0f) << "the second text must not inherit the first one's time";
  // 7.3 s after the second text: fade-in, five seconds and fade-out are all over.
  Seconds(2.2);
  EXPECT_EQ(hud->textNotification.alpha, 0.0f);
}

TEST_F(HudControls, CameraButtonsShowTheModeNumberAndFixedFreeOnlyActsInTheOrbits) {
  BootFreeSailing();
  Frames(60);  // faded in
  Frames(1);
  EXPECT_EQ(hud->textCamera.text, "01");
  EXPECT_TRUE(Shown(hud->objCamLock[0]));
  hud->ChangeFixedFreeCamera();
  Frames(1);
  EXPECT_EQ(cam->cameraType, CameraType::FOLLOW_UNLOCKED);
  EXPECT_TRUE(Shown(hud->objCamLock[1]));
  EXPECT_FALSE(Shown(hud->objCamLock[0]));
  hud->ChangeFixedFreeCamera();
  EXPECT_EQ(cam->cameraType, CameraType::FOLLOW_LOCKED);

  // Mode 01 is showing, so seven presses visit the other six and wrap round to it.
  const std::vector<std::string> numbers = {"02", "03", "04", "05", "06", "07", "01"};
  for (const std::string& n : numbers) {
    hud->ChangeCamera();
    Seconds(2);  // the camera's fade out and in
    EXPECT_EQ(hud->textCamera.text, n);
    if (n == "02") {
      EXPECT_FALSE(Shown(hud->objCamFixed));
    }
    if (n == "03") {
      EXPECT_FALSE(Shown(hud->objCenterCam));
      const CameraType before = cam->cameraType;
      hud->ChangeFixedFreeCamera();
      // No frame is needed before this check: the press further up changed cameraType at once, so
      // an unwanted change would show here too.
      EXPECT_EQ(cam->cameraType, before);
    }
  }
  EXPECT_TRUE(Shown(hud->objCamFixed));
  hud->ZoomInOut(-2);
  EXPECT_EQ(cam->changeDistance, -2);
  hud->ZoomInOut(0);
  hud->OnTouchArea(true);
  EXPECT_TRUE(cam->isOnTouchArea);
}

TEST_F(HudControls, TwoLoadScenesStartOneFadeAndNoOtherFadeReplacesIt) {
  BootFreeSailing();
  Frames(60);
  int fadeOuts = 0;
  std::string tag;
  // The handler writes to this test's locals through references and the event is static, so it
  // must be unsubscribed before the test returns; a fatal assertion in between would skip that.
  FadeTransition::onDoneFadeOUT.Subscribe(this, [&](const std::string& t) {
    ++fadeOuts;
    tag = t;
  });
  hud->LoadScene("Restart");
  hud->LoadScene("MenuScene");
  hud->ChangeCamera();  // would restart the fade with its own tag
  // The tag still names the first request, so neither the second scene nor the camera change took
  // over the running fade.
  EXPECT_EQ(FadeTransition::instance->_tag, "Restart");
  Frames(52);
  FadeTransition::onDoneFadeOUT.Unsubscribe(this);
  EXPECT_EQ(fadeOuts, 1);
  EXPECT_EQ(tag, "Restart");
}

}  // namespace
