// The HUD's windows and sequences in the booted game scene: the back key and the
// pause window, the map, the ship-lost and mission-end sequences, and which of
// them may start when.
#include "audio/SoundsManager.h"
#include "hud/HudFixture.h"
#include "menu/PauseManager.h"
#include "platform/core/Engine.h"

using namespace bm;
using bm::test::HudFixture;

namespace {

struct HudSequences : HudFixture {};

TEST_F(HudSequences, BackKeyPausesFreezesTimeAndBackAgainRestoresTimeScaleOne) {
  BootFreeSailing();
  AnchorRaised();
  Time::SetTimeScale(0.5f);  // whatever another component had set
  Press(KeyCode::Escape);
  EXPECT_TRUE(Shown(hud->pauseObj));
  EXPECT_FALSE(hud->defaultHudVisible());
  EXPECT_EQ(Time::timeScale(), 0.0f);
  PauseManager* pause = hud->pauseObj->GetComponent<PauseManager>();
  ASSERT_TRUE(pause);
  EXPECT_TRUE(Shown(pause->objOther));  // opens on the Other tab
  EXPECT_FALSE(Shown(pause->objOptions));
  const double t = engine.time();
  const Vec3 p = controller->transform().position();
  Frames(30);
  EXPECT_EQ(engine.time(), t);
  EXPECT_EQ(controller->transform().position(), p);
  Press(KeyCode::Escape);
  EXPECT_TRUE(hud->defaultHudVisible());
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(HudSequences, ClosingTheMapOrThePauseLeavesTheAnchorAsItIs) {
  BootFreeSailing();
  AnchorRaised();
  hud->ChangeAnchor();
  Seconds(5.3);
  ASSERT_TRUE(ship->anchored);
  hud->ToggleMap();
  EXPECT_TRUE(Shown(hud->mapObj));
  hud->ToggleMap();
  EXPECT_TRUE(hud->defaultHudVisible());
  hud->TogglePause();
  hud->TogglePause();
  Seconds(6);
  EXPECT_TRUE(ship->anchored);
  EXPECT_TRUE(hud->anchored);
  EXPECT_EQ(hud->imgAnchorState[0].color.w, 1.0f);  // the down indicator still lit
}

TEST_F(HudSequences, ConfirmingRestartFromThePauseWindowCompletesItsFade) {
  BootFreeSailing();
  Frames(60);
  hud->TogglePause();
  PauseManager* pause = hud->pauseObj->GetComponent<PauseManager>();
  pause->ShowAskWindow("Restart");
  EXPECT_EQ(pause->textAskWindow.text, "Restart mission?");
  pause->AskWindow(0);  // cancel only hides the question
  EXPECT_FALSE(Shown(pause->objAsk));
  EXPECT_EQ(Time::timeScale(), 0.0f);
  pause->ShowAskWindow("Restart");
  std::string done;
  FadeTransition::onDoneFadeOUT.Subscribe(this, [&](const std::string& t) { done = t; });
  pause->AskWindow(1);
  pause->AskWindow(1);  // a second press starts nothing more
  EXPECT_EQ(Time::timeScale(), 1.0f);
  Frames(52);
  FadeTransition::onDoneFadeOUT.Unsubscribe(this);
  EXPECT_EQ(done, "Restart");
}

TEST_F(HudSequences, AStopWithHullLeftOnlyResetsTheLeverAtZeroTheLossRunsOnceFor40Seconds) {
  BootMission(1);
  AnchorRaised();
  hud->StopShip();
  EXPECT_FALSE(hud->sequenceStarted);
  ship->life = -20;  // the hull is not clamped; the bar is
  hud->StopShip();
  EXPECT_TRUE(hud->sequenceStarted);
  EXPECT_EQ(hud->sliderShipLife.sliderValue, 0.0f);
  EXPECT_TRUE(Shown(hud->alertObj));
  EXPECT_FALSE(hud->defaultHudVisible());
  EXPECT_EQ(cam->cameraType, CameraType::FOLLOW_LOCKED);
  Frames(1);
  const size_t routines = engine.routineCount();
  for (int i = 0; i < 5; ++i) hud->StopShip();  // each hard contact of the sinking hull
  Frames(1);
  EXPECT_EQ(engine.routineCount(), routines);
  Press(KeyCode::Escape);  // the back key does not bring the controls back
  EXPECT_FALSE(hud->defaultHudVisible());
  hud->StartRoutine(hud->ShowFinalMission());  // the last waypoint reached while sinking
  Seconds(39);
  EXPECT_FALSE(Shown(hud->FailMissionObj));
  Seconds(1.2);
  EXPECT_TRUE(Shown(hud->FailMissionObj));
  EXPECT_FALSE(Shown(hud->EndMissionObj));
  EXPECT_EQ(SoundsManager::instance->lastFinalMusic, 2);
}

TEST_F(HudSequences, FreeSailingLossShowsTheSailingWindow) {
  BootFreeSailing();
  AnchorRaised();
  ship->life = 0;
  hud->StopShip();
  Seconds(40.2);
  EXPECT_TRUE(Shown(hud->FailSailingObj));
  EXPECT_FALSE(Shown(hud->FailMissionObj));
}

TEST_F(HudSequences, MissionEndStopsTheShipWaitsFiveSecondsAndThenOpensTheResultWindow) {
  BootMission(1);
  AnchorRaised();
  hud->ThrustStep(+1);
  hud->StartRoutine(hud->ShowFinalMission());
  EXPECT_EQ(ship->thrust, Ship::Thrust::OFF);
  EXPECT_EQ(cam->cameraType, CameraType::OUTSIDE_MOVING_02);
  EXPECT_FALSE(hud->defaultHudVisible());
  hud->StartRoutine(hud->ShowFinalMission());  // a second start changes nothing
  ship->life = 0;
  hud->StopShip();  // nor does a loss once the end has begun
  Seconds(4.8);
  EXPECT_FALSE(Shown(hud->EndMissionObj));
  Seconds(0.4);
  EXPECT_TRUE(Shown(hud->EndMissionObj));
  EXPECT_FALSE(Shown(hud->alertObj));
  Press(KeyCode::Escape);
  EXPECT_TRUE(Shown(hud->EndMissionObj));
}

}  // namespace
