// The result windows as the HUD's sequences open them in the booted game scene:
// the experience awarded once, the pop-ins in order, the unlock rule.
#include "hud/EndMissionManager.h"
#include "hud/FailMissionManager.h"
#include "hud/HudFixture.h"
#include "hud/ResultRules.h"
#include "persistence/PlayerPrefsManager.h"

using namespace bm;
using bm::test::HudFixture;

namespace {

TEST(ResultRules, OnlyTheMostAdvancedUnlockedMissionUnlocksTheNextUpToTwenty) {
  // `unlocked` is a count and `selected` an index from 0, so the newest mission is `unlocked - 1`:
  // with 5 unlocked, index 4 unlocks the next, index 2 is a replay, and 20 is the cap.
  struct Case {
    int unlocked, selected;
    bool unlocks;
  } cases[] = {{1, 0, true}, {5, 4, true}, {5, 2, false}, {20, 19, false}, {19, 18, true}, {3, 3, false}};
  for (const Case& c : cases) EXPECT_EQ(UnlocksNextMission(c.unlocked, c.selected), c.unlocks) << c.unlocked << "/" << c.selected;
}

struct ResultScreens : HudFixture {
  EndMissionManager* end = nullptr;
  // Leaves the test on the frame where the result window is first seen open, so the frame counts
  // in the tests start there. The loop's 200 frames outlast the 5 s wait, which is 150 frames at
  // 30 fps.
  void Complete(int selected, int unlocked, int xp) {
    BootMission(selected);
    PlayerPrefsManager::SetUnlockedMission(unlocked);
    PlayerPrefsManager::SetMissionXP(xp);
    AnchorRaised();
    hud->StartRoutine(hud->ShowFinalMission());
    for (int i = 0; i < 200 && !hud->EndMissionObj->activeSelf(); ++i) Frames(1);  // opens after 5 s
    end = hud->EndMissionObj->GetComponent<EndMissionManager>();
    ASSERT_TRUE(end && end->gameObject().activeSelf());
  }
};

TEST_F(ResultScreens, CompletionAwardsTheExperienceOnceThenStarsAndTitleThenUnlocks) {
  Complete(4, 5, 350);
  // Read before the bar has filled, so the award is measured against whatever was stored.
  const int before = PlayerPrefsManager::GetShipXP("greyhond");
  Frames(19);
  EXPECT_EQ(end->xpText.text, "");
  Frames(1);  // the bar full after 20 frames
  EXPECT_EQ(end->xpText.text, "+350 XP");
  EXPECT_EQ(PlayerPrefsManager::GetShipXP("greyhond"), before + 350);
  // The stars pop in one after another, seven frames each, then the title.
  EXPECT_TRUE(end->starsTransf[1].arrived());
  // At frame 20 two stars are in (7 and 14) and the third is one frame short of 21. Eight more
  // frames make 28, enough for it and the title.
  EXPECT_FALSE(end->starsTransf[2].arrived());
  EXPECT_FALSE(end->titleTransf.visible);
  Frames(8);
  EXPECT_TRUE(end->titleTransf.arrived());
  EXPECT_FALSE(end->mainMenuTransf->activeSelf());
  Frames(1);
  EXPECT_TRUE(end->mainMenuTransf->activeSelf());
  EXPECT_EQ(PlayerPrefsManager::UnlockedMission(), 6);
  // Long enough for a repeated award or unlock to show.
  Frames(60);
  EXPECT_EQ(PlayerPrefsManager::GetShipXP("greyhond"), before + 350) << "awarded once";
  EXPECT_EQ(PlayerPrefsManager::UnlockedMission(), 6);

  // Shown again: the pop-ins restart, the bar stays full and nothing is awarded again.
  hud->ShowWindow(hud->defaultUIObj.get());
  hud->ShowWindow(hud->EndMissionObj.get());
  EXPECT_FALSE(end->starsTransf[0].arrived());
  // Outlasts the 29 frames the whole first showing took.
  Frames(40);
  EXPECT_EQ(PlayerPrefsManager::GetShipXP("greyhond"), before + 350);
}

TEST_F(ResultScreens, AReplayAwardsExperienceButUnlocksNothing) {
  Complete(2, 5, 120);
  Frames(60);
  EXPECT_EQ(end->xpText.text, "+120 XP");
  EXPECT_EQ(PlayerPrefsManager::UnlockedMission(), 5);
}

TEST_F(ResultScreens, TheTwentiethMissionUnlocksNothingMore) {
  Complete(19, 20, 900);
  Frames(60);
  EXPECT_EQ(PlayerPrefsManager::UnlockedMission(), 20);
}

TEST_F(ResultScreens, TheFailureWindowPopsBannerAndTitleTogetherThenItsButtons) {
  BootMission(3);
  AnchorRaised();
  ship->life = 0;
  hud->StopShip();
  // The loss runs 40 s; the extra 0.1 s is three frames, too few for the buttons to appear.
  Seconds(40.1);
  auto* fail = hud->FailMissionObj->GetComponent<FailMissionManager>();
  ASSERT_TRUE(fail && fail->gameObject().activeSelf());
  EXPECT_FALSE(fail->mainMenuTransf->activeSelf());
  // At most about 11 frames since opening: two pop-ins of seven frames in a row would need 14, so
  // these must overlap.
  Frames(8);
  EXPECT_TRUE(fail->failTransf.arrived());
  EXPECT_TRUE(fail->titleTransf.arrived());
  EXPECT_TRUE(fail->mainMenuTransf->activeSelf());
  std::string tag;
  FadeTransition::onDoneFadeOUT.Subscribe(this, [&](const std::string& t) { tag = t; });
  fail->Restart();
  Frames(52);
  // The handler holds a reference to the local `tag`, so it must go before the test returns.
  FadeTransition::onDoneFadeOUT.Unsubscribe(this);
  EXPECT_EQ(tag, "Restart");
}

}  // namespace
