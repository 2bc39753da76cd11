#include <gtest/gtest.h>

#include "audio/SoundsManager.h"
#include "scene/BootFixture.h"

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
