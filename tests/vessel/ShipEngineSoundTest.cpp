#include <gtest/gtest.h>

#include "persistence/PlayerPrefsManager.h"
#include "platform/store/Store.h"
#include "vessel/ShipEngineSound.h"
#include "vessel/VesselScenario.h"

using namespace bm;

namespace {

struct EngineSound : ::testing::Test {
  EngineSound() { SetStore(KeyValueStore::InMemory()); }
  ~EngineSound() override { ResetStore(); }
  VesselScenario s{"greyhond", std::nullopt};
  ShipEngineSound* engine = s.controller().GetComponent<ShipEngineSound>();
};

// The player's vessel comes with its engine: near silent at anchor, idling with
// the thrust off, loud and high at full power, and back down when it eases off.
TEST_F(EngineSound, PitchAndLevelFollowTheEnginesPowerAndAnchorQuietsIt) {
  ASSERT_TRUE(s.ok());
  ASSERT_TRUE(engine);
  ASSERT_TRUE(engine->clip.clip);
  s.Run(2);
  AudioSource& loop = *engine->source;
  EXPECT_TRUE(loop.isPlaying());
  EXPECT_TRUE(loop.loop());
  EXPECT_NEAR(loop.volume(), engine->anchoredVolume, 1e-3);
  EXPECT_NEAR(loop.pitch(), engine->idlePitch, 1e-3);

  s.ship().anchored = false;
  s.Run(4);
  EXPECT_NEAR(loop.volume(), engine->idleVolume, 0.01);
  for (int i = 0; i < 2; ++i) s.controller().ChangeThrust(+1);
  ASSERT_EQ(s.ship().thrust, Ship::Thrust::MAX);
  s.Run(10);
  EXPECT_NEAR(loop.volume(), engine->fullVolume, 0.02);
  EXPECT_NEAR(loop.pitch(), engine->fullPitch, 0.02);

  // Half the effects volume halves the engine at once.
  const float full = loop.volume();
  PlayerPrefsManager::SetEffectsVolume(0.5f);
  s.Run(0.1f);
  EXPECT_NEAR(loop.volume(), full / 2, 0.01);
  PlayerPrefsManager::SetEffectsVolume(1);

  s.controller().ChangeThrust(-1);  // slow ahead: a lower note
  s.Run(10);
  EXPECT_LT(loop.pitch(), engine->fullPitch - 0.05f);
  EXPECT_GT(loop.pitch(), engine->idlePitch);
  s.ship().anchored = true;
  s.Run(5);
  EXPECT_LT(loop.volume(), engine->idleVolume / 2);
}

}  // namespace
