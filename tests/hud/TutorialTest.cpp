// The first mission's tutorial as a new player meets it: it opens after the
// fade-in, advances only in its order (map, astern, full ahead), closes itself and
// starts the mission; it never runs elsewhere.
#include "hud/HudFixture.h"
#include "hud/HudTutorial.h"

using namespace bm;
using bm::test::HudFixture;

namespace {

struct Tutorial : HudFixture {
  // Until the fade-in has completed and the tutorial's 1 s delay has run.
  void UntilTutorial() {
    for (int i = 0; i < 300 && !hud->tutorial; ++i) Frames(1);
  }
};

TEST_F(Tutorial, FirstMissionMapThenAsternThenFullAheadThenItClosesAndStartsTheMission) {
  BootMission(0);
  UntilTutorial();
  ASSERT_TRUE(hud->tutorial);
  HudTutorial& t = *hud->tutorial;
  EXPECT_TRUE(Shown(hud->tutorialObj));
  Frames(1);
  EXPECT_EQ(hud->textTutorial.text, "Welcome to Brinmoor \n Press the indicated button to open the map.");
  EXPECT_TRUE(hud->handTransform->gameObject().activeSelf());

  hud->ThrustStep(-1);  // astern before the map: nothing
  EXPECT_EQ(t.index, 0);
  hud->ThrustStep(+1);
  hud->ToggleMap();
  EXPECT_EQ(t.index, 1);
  EXPECT_FALSE(Shown(hud->blockTouchObj[1]));  // the controls are free now
  hud->ToggleMap();
  Frames(2);
  EXPECT_FALSE(hud->handTransform->gameObject().activeSelf()) << "hidden for a second after a step";
  Seconds(1.1);
  EXPECT_EQ(hud->textTutorial.text, "Great!! Now move the ship backwards.");
  hud->ThrustStep(+1);
  hud->ThrustStep(+1);  // full ahead straight from stop: not the step asked for
  EXPECT_EQ(t.index, 1);
  hud->ThrustStep(-1);
  hud->ThrustStep(-1);
  hud->ThrustStep(-1);
  EXPECT_EQ(t.index, 2);
  Seconds(1.1);
  EXPECT_EQ(hud->textTutorial.text, t.kStepTexts[2]);
  for (int i = 0; i < 3; ++i) hud->ThrustStep(+1);
  EXPECT_EQ(t.index, 3);
  EXPECT_TRUE(t.canUpdate);
  Seconds(1.1);
  EXPECT_FALSE(t.canUpdate);
  EXPECT_FALSE(Shown(hud->tutorialObj));
  // Another fade-in later in the scene starts no second tutorial.
  HudTutorial* first = hud->tutorial.get();
  hud->FadeInDone("");
  Seconds(1.5);
  EXPECT_EQ(hud->tutorial.get(), first);
}

TEST_F(Tutorial, NeverInAnotherMission) {
  BootMission(1);
  UntilTutorial();
  EXPECT_FALSE(hud->tutorial);
}

TEST_F(Tutorial, NeverInFreeSailingEvenWithTheFirstMissionSelected) {
  PlayerPrefsManager::SetSelectedMission(0);
  BootFreeSailing();
  UntilTutorial();
  EXPECT_FALSE(hud->tutorial);
}

}  // namespace
