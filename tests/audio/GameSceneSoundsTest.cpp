#include <gtest/gtest.h>

#include <algorithm>

#include "audio/SoundsManager.h"
#include "hud/HudManager.h"
#include "platform/physics/Collision.h"
#include "scene/BootFixture.h"
#include "vessel/ShipController.h"

using namespace bm;
using namespace bm::test;

namespace {

using Type = SoundsManager::SoundType;

// In the game scene the mission-complete music is not cut short by a request for
// the music loop; the result music after it may be.
TEST_F(BootFixture, InTheGameSceneTheMusicRequestLeavesTheMissionCompleteMusicPlaying) {
  FreeSailing("Default_Europe");
  ASSERT_TRUE(Boot("GameScene"));
  Frames(2);
  ASSERT_TRUE(GameManager::instance);
  SoundsManager* sounds = SoundsManager::instance.get();
  ASSERT_TRUE(sounds);
  sounds->PlayFinalMissionMusic(0);
  sounds->PlaySound(Type::MUSIC);
  EXPECT_EQ(sounds->asMusic->clip()->name(), sounds->finalMissionMusic[0].name);
  EXPECT_TRUE(sounds->asMusic->isPlaying());
  EXPECT_FALSE(sounds->asMusic->loop());
  sounds->PlayFinalMissionMusic(1);
  sounds->PlaySound(Type::MUSIC);
  EXPECT_EQ(sounds->asMusic->clip()->name(), sounds->listMusic[0].name);
  EXPECT_TRUE(sounds->asMusic->loop());
}

}  // namespace

namespace {

// The HUD's horn is the deep one on the two largest vessels and either first horn
// on the others; a hard knock plays the impact on a quiet effects channel.
TEST_F(BootFixture, TheHornSuitsTheVesselAndAKnockSoundsTheImpact) {
  const std::pair<const char*, std::vector<std::string>> fleet[] = {
      {"emma_jearsk", {"Effects/DeepHorn"}},
      {"rms_tatinic", {"Effects/DeepHorn"}},
      {"derom", {"Effects/HornA", "Effects/HornB"}}};
  for (const auto& [vessel, horns] : fleet) {
    SCOPED_TRACE(vessel);
    FreeSailing("Default_Europe", vessel);
    ASSERT_TRUE(Boot("GameScene"));
    Frames(2);
    SoundsManager* sounds = SoundsManager::instance.get();
    ASSERT_TRUE(sounds && HudManager::instance);
    sounds->asEffects->Stop();
    HudManager::instance->PlayHorn();
    ASSERT_TRUE(sounds->asEffects->clip());
    EXPECT_NE(std::find(horns.begin(), horns.end(), sounds->asEffects->clip()->name()), horns.end())
        << sounds->asEffects->clip()->name();
    EXPECT_TRUE(sounds->asEffects->isPlaying());
  }
  SoundsManager* sounds = SoundsManager::instance.get();
  sounds->asEffects->Stop();
  Collision knock;
  knock.relativeVelocity = Vec3(0, 0, -6);
  knock.normal = Vec3(0, 0, -1);
  ShipController::instance->OnCollisionEnter(knock);
  ASSERT_TRUE(sounds->asEffects->clip());
  EXPECT_EQ(sounds->asEffects->clip()->name(), "Effects/Impact");
  EXPECT_TRUE(sounds->asEffects->isPlaying());
}

}  // namespace
