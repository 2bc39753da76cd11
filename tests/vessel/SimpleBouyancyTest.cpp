#include <gtest/gtest.h>

#include "ocean/OceanManagerNew.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "vessel/SimpleBouyancy.h"

using namespace bm;

namespace {

struct Crate {
  GameObject* go = CreateGameObject("Crate");
  Rigidbody* rb = go->AddComponent<Rigidbody>();
  SimpleBouyancy* buoy;
  GameObject* splash = CreateGameObject("Splash");
  explicit Crate(Vec3 at) {
    rb->SetUseGravity(false);
    go->transform().SetPosition(at);
    splash->SetActive(false);
    buoy = go->AddComponent<SimpleBouyancy>();
    buoy->waterSplash = splash;
    // Closed at the rest depth, open below it: the crate settles instead of bobbing.
    buoy->buoyancyCurve = AnimationCurve({{0, 0, 0, 0}, {0.2f, 0, 0, 0}, {1, 1, 0, 0}});
  }
};

void RunFor(Engine& e, float seconds) {
  for (float t = 0; t < seconds; t += 1.0f / 30) e.Frame(1.0 / 30);
}

TEST(SimpleBouyancy, WithoutWavesACrateRestsSixMetresBelowTheSurface) {
  Engine engine;
  Crate crate(Vec3(0, 20, 0));
  RunFor(engine, 1);
  EXPECT_FALSE(crate.buoy->onOcean);  // still in the air
  EXPECT_FALSE(crate.splash->activeSelf());
  RunFor(engine, 60);
  EXPECT_TRUE(crate.buoy->onOcean);
  EXPECT_TRUE(crate.splash->activeSelf());
  // The depth factor 1 balances the rule's own gravity: water height + offset - 1.
  EXPECT_NEAR(crate.go->transform().position().y, 0 - 5 - 1, 0.05f);
  EXPECT_NEAR(crate.buoy->distMultiplier, 1, 0.05f);
}

TEST(SimpleBouyancy, LandsOnceOnTheWaveFieldsSurface) {
  Engine engine;
  auto* ocean = CreateGameObject("Ocean")->AddComponent<OceanManagerNew>();
  ocean->SetSeaState(WaveSet{{Wave{{1, 0}, 1, 0.2f, 40}}, -900, 0.05f});
  Crate crate(Vec3(0, 10, 0));
  int activations = 0;
  bool wasActive = false;
  for (int i = 0; i < 30 * 40; ++i) {
    engine.Frame(1.0 / 30);
    const bool active = crate.splash->activeSelf();
    activations += active && !wasActive;
    wasActive = active;
    if (i == 30 * 20) crate.splash->SetActive(false);  // the splash effect has played out
  }
  EXPECT_TRUE(crate.buoy->onOcean);
  EXPECT_EQ(activations, 1);
  EXPECT_FALSE(crate.splash->activeSelf());
  const float h = ocean->GetHeightSimple(crate.go->transform()).y;
  EXPECT_NEAR(crate.go->transform().position().y, h - 6, 0.5f);  // riding the swell at its rest depth
}

}  // namespace
