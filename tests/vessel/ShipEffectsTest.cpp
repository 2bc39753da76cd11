/*
 * Checks the particles, foam and navigation lights of one tug as she lies at anchor, gathers way,
 * goes astern and sinks. The tests command the ship, let frames pass and read the settings that
 * the effects controller wrote into the particle systems, the foam material and the light groups.
 * Several tests first write a marker value into a setting: if it survives, the controller left the
 * setting alone, and if it is gone, the controller wrote it again. The chosen light is static and
 * outlives a scene, so it is put back to AUTO around the tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/Store.h"
#include "vessel/SinkingCues.h"
#include "vessel/VesselScenario.h"
#include "weather/WeatherSystem.h"

using namespace bm;
using Light = ShipEffectsController::LightType;
using Thrust = Ship::Thrust;

namespace {

// The light choice is reset in TearDown as well as in SetUp, because the next fixture builds its
// vessel as a member, before its own SetUp runs.
struct ShipEffectsTest : ::testing::Test {
  void SetUp() override {
    SetStore(KeyValueStore::InMemory());
    ShipEffectsController::CurrentLight = Light::AUTO;
  }
  void TearDown() override {
    ShipEffectsController::CurrentLight = Light::AUTO;
    ResetStore();
  }
  VesselScenario s{"derom", std::nullopt};  // a tug: one funnel
  // `fx` refers into `s` and `p` into `fx`, so the three must stay in this order.
  ShipEffectsController& fx = *s.controller().shipEffectsController;
  ShipParticles& p = fx.particles;

  ParticleSystem& center() { return *p.psCenter; }
  ParticleSystem& front() { return *p.psFront.at(0); }
  ParticleSystem& back() { return *p.psBack.at(0); }
  // The value of the light state is the index of its group, and the group's first object stands
  // for the whole. An empty reference counts as dark.
  bool Lit(Light l) {
    const GameObject* group = fx.lightsArray.at(static_cast<std::size_t>(l)).obj.at(0).get();
    return group && group->activeSelf();
  }
  int LitGroups() {
    int n = 0;
    for (int l = 0; l < 5; ++l) n += Lit(static_cast<Light>(l));
    return n;
  }
  void Frames(int n) { s.Run(static_cast<float>(n * VesselScenario::kFrame)); }
  void Weigh() { s.ship().anchored = false; }
  // Runs until the hull makes `speed` m/s (ahead or astern); false after a minute.
  bool UntilSpeed(float speed) {
    // Passes on the result of Run, which is false when the time is up before the condition holds.
    return s.Run(60, [&] { return s.speed() >= speed; });
  }
};

TEST_F(ShipEffectsTest, TheVesselsEffectsAreWiredFromItsTemplate) {
  ASSERT_TRUE(s.ok());
  Frames(1);
  EXPECT_EQ(s.controller().shipEffectsObj.get(), &fx.gameObject());
  EXPECT_EQ(fx.targetRb.get(), &s.rb());
  EXPECT_EQ(p.psBack.size(), 2u);
  EXPECT_EQ(p.psFront.size(), 1u);
  EXPECT_GE(p.psEngineSmoke.size(), 1u);
  ASSERT_TRUE(p.psCenter);
  EXPECT_EQ(fx.lightsArray.size(), 5u);
  // Later tests read the second system of these lists, so they need at least two.
  for (const auto* sink : {&fx.psSinkFront, &fx.psSinkMiddle, &fx.psSinkBack}) EXPECT_GE(sink->size(), 2u);
  ASSERT_TRUE(fx.psSinkParent);
  EXPECT_FALSE(fx.psSinkParent->activeSelf());
  // At the berth: the stern wake waits paused, the hull wake is clear and the spray off.
  EXPECT_TRUE(back().isPaused());
  // An alpha of 0 hides the wake, and a lifetime of 0 leaves no spray or smoke to see.
  EXPECT_EQ(center().main().startColor.w, 0);
  EXPECT_EQ(front().main().startLifetime.max, 0);
  EXPECT_EQ(p.psEngineSmoke[0]->main().startLifetime.max, 0);
}

TEST_F(ShipEffectsTest, SlowAheadAppliesSlowOnceAsTheHullGathersWay) {
  // Frames at anchor first, so that the settings for rest are in place and the slow ones checked
  // below are seen to replace them.
  Frames(2);
  Weigh();
  s.controller().ChangeThrust(+1);
  ASSERT_TRUE(UntilSpeed(1.05f));
  Frames(10);  // past the band above rest
  ASSERT_GE(s.speed(), 1.0f);
  EXPECT_TRUE(back().isPlaying());
  EXPECT_EQ(back().main().startLifetime.max, 1);
  EXPECT_EQ(back().emission().rateOverTime, 10);
  EXPECT_FLOAT_EQ(center().main().startColor.w, 0.2f);
  EXPECT_FLOAT_EQ(center().main().simulationSpeed, 0.5f);
  EXPECT_FLOAT_EQ(front().main().simulationSpeed, 0.5f);
  EXPECT_EQ(front().emission().rateOverTime, 5);
  EXPECT_TRUE(p.psEngineSmoke[0]->isPlaying());
  // Applied once: what the regime set is not set again while she sails on at
  // slow speed (a marker put on the hull wake stays).
  center().main().startColor.w = 0.9f;
  // This is expected to run its full 20 s, so the result is not used; the assertion after it makes
  // sure she is still below the band's upper limit of 10 m/s.
  s.Run(20, [&] { return s.speed() > 9.5f; });
  ASSERT_LT(s.speed(), 10.0f) << "a tug at slow ahead stays in the slow band";
  EXPECT_FLOAT_EQ(center().main().startColor.w, 0.9f);
  // A thrust change re-arms: full ahead applies the band she is in at once.
  s.controller().ChangeThrust(+1);
  Frames(1);
  // The marker of 0.9 is gone although she is still in the same band, so the thrust change alone
  // caused the settings to be written again.
  EXPECT_FLOAT_EQ(center().main().startColor.w, 0.2f);
  // And the wake is there to see.
  Frames(30);
  EXPECT_GT(back().particleCount(), 0);
  EXPECT_GT(center().particleCount(), 0);
}

// The engine is set to full ahead, yet the anchor holds her, so the settings for rest must win
// over the thrust.
TEST_F(ShipEffectsTest, AtAnchorRestAppliesEveryFrameAndTheSprayStaysOff) {
  Frames(2);
  s.controller().ChangeThrust(+1);
  s.controller().ChangeThrust(+1);
  for (int i = 0; i < 60; ++i) {
    front().main().startLifetime = 3;  // whatever else set it, Rest sets it back each frame
    center().main().startColor.w = 0.7f;
    Frames(1);
    // An assertion that ends the test at the first wrong frame, instead of reporting the same
    // failure up to 60 times.
    ASSERT_EQ(front().main().startLifetime.max, 0) << "frame " << i;
    ASSERT_EQ(center().main().startColor.w, 0) << "frame " << i;
  }
  EXPECT_TRUE(s.ship().anchored);
  EXPECT_FLOAT_EQ(p.ScrollZ(), 2) << "the foam at rest";
}

TEST_F(ShipEffectsTest, AsternInTheSlowBandTheFoamScrollsBackAndTheSprayIsLeftAsItWas) {
  // The tug's own foam: the mesh on the water round her hull that her template brings.
  MeshRenderer* foam = p.meshRenderer.get();
  ASSERT_TRUE(foam) << "the vessel carries a foam mesh";
  ASSERT_TRUE(foam->mesh);
  EXPECT_GT(foam->mesh->TriangleCount(), 100u);
  EXPECT_EQ(foam->material.ShaderName(), "Foam");
  EXPECT_EQ(foam->mesh->Problem(), "");
  // Switched off by hand so that the next check can see the controller switch it on.
  foam->SetEnabled(false);
  Frames(2);
  EXPECT_TRUE(foam->enabled()) << "the foam mesh is switched back on every frame";
  EXPECT_FLOAT_EQ(p.ScrollZ(), 2) << "at rest";
  EXPECT_FLOAT_EQ(foam->material.GetFloat("_FoamAmount", -1), 0) << "no foam at rest";
  Weigh();
  s.controller().ChangeThrust(-1);
  // One frame first, so that whatever the new thrust applies at rest is written before the markers
  // and not over them.
  Frames(1);
  front().main().startLifetime = 3;
  front().emission().rateOverTime = 7;
  ASSERT_TRUE(UntilSpeed(1.05f));
  Frames(10);
  EXPECT_TRUE(back().isPlaying()) << "slow applied";
  EXPECT_FLOAT_EQ(p.ScrollZ(), -4);
  // Both markers survive: in the slow band the spray is set only when going ahead, where the rate
  // would have become 5.
  EXPECT_EQ(front().main().startLifetime.max, 3);
  EXPECT_EQ(front().emission().rateOverTime, 7);
  // The pattern moves towards the bow at 4 m/s, and foam gathers as she makes way.
  const float before = foam->material.GetFloat("_FoamOffset", 0);
  const float amount = foam->material.GetFloat("_FoamAmount", 0);
  Frames(15);
  // The offset wraps round at kFoamPeriod, so a plain difference could jump by a whole period. The
  // remainder gives the shortest way round with its sign, which is right as long as the pattern
  // moves less than half a period between the reads.
  const float moved = std::remainder(foam->material.GetFloat("_FoamOffset", 0) - before, ShipParticles::kFoamPeriod);
  EXPECT_NEAR(moved, -4 * 15 * VesselScenario::kFrame, 1e-3);
  EXPECT_GT(amount, 0);
  EXPECT_GE(foam->material.GetFloat("_FoamAmount", 0), amount);
}

// Her top speed of 12 kn is about 6.2 m/s, below the 10 m/s where the slow band ends, so even at
// full ahead the foam scrolls at 4.
TEST_F(ShipEffectsTest, AheadTheFoamScrollsAftAndThickensWithHerSpeed) {
  MeshRenderer* foam = p.meshRenderer.get();
  ASSERT_TRUE(foam);
  Frames(2);
  Weigh();
  s.controller().ChangeThrust(+1);
  s.controller().ChangeThrust(+1);
  ASSERT_TRUE(s.Run(60, [&] { return s.speed() >= 5.5f; })) << "a tug at full ahead makes 12 kn";
  s.Run(4);
  EXPECT_FLOAT_EQ(p.ScrollZ(), 4) << "her top speed lies in the slow band";
  const float before = foam->material.GetFloat("_FoamOffset", 0);
  Frames(10);
  const float moved = std::remainder(foam->material.GetFloat("_FoamOffset", 0) - before, ShipParticles::kFoamPeriod);
  EXPECT_NEAR(moved, 4 * 10 * VesselScenario::kFrame, 1e-3);
  EXPECT_GT(foam->material.GetFloat("_FoamAmount", 0), 0.85f);
  // Stopped, the foam dies away.
  s.controller().StopMovement();
  // The foam must reach exactly 0 and not merely fade, so she is first let slow to below 0.3 m/s
  // and then given 3 s more.
  s.Run(60, [&] { return s.speed() < 0.3f; });
  s.Run(3);
  EXPECT_FLOAT_EQ(foam->material.GetFloat("_FoamAmount", -1), 0);
}

// No weather is created here, so the lamps follow the ship's state alone. Waits of 5.2 s cover at
// least one look of the rule, and those of 11 s cover two, enough to show that it no longer acts.
TEST_F(ShipEffectsTest, TheAutomaticRuleFollowsTheShipAndAManualChoiceStopsIt) {
  Frames(1);
  EXPECT_TRUE(Lit(Light::ANCHORED));
  EXPECT_EQ(LitGroups(), 1);
  Weigh();
  Frames(1);
  EXPECT_TRUE(Lit(Light::ANCHORED)) << "the rule looks every 5 s";
  s.Run(5.2f);
  EXPECT_TRUE(Lit(Light::NOT_UNDER_COMMAND)) << "afloat with the engine stopped";
  s.controller().ChangeThrust(+1);
  s.Run(5.2f);
  EXPECT_TRUE(Lit(Light::UNDERWAY));
  // From MIN these two steps go through OFF to BACKWARD.
  s.controller().ChangeThrust(-1);
  s.controller().ChangeThrust(-1);
  s.Run(5.2f);
  EXPECT_TRUE(Lit(Light::RESTRICTED_MANEUVERABILITY)) << "going astern";

  // The HUD's choice holds whatever the ship does.
  fx.EnableLight(Light::UNDERWAY, true);
  EXPECT_EQ(ShipEffectsController::CurrentLight, Light::UNDERWAY);
  // This brings the thrust from BACKWARD to OFF, for which the rule would choose
  // NOT_UNDER_COMMAND, so UNDERWAY can only come from the manual choice.
  s.controller().ChangeThrust(+1);
  s.Run(11);
  EXPECT_TRUE(Lit(Light::UNDERWAY));
  EXPECT_EQ(LitGroups(), 1);
  // From the last choice the HUD comes round to AUTO: the automatic choice at once,
  // then every 5 s.
  fx.EnableLight(Light::AUTO, true);
  EXPECT_TRUE(Lit(Light::NOT_UNDER_COMMAND));
  s.controller().ChangeThrust(+1);
  s.Run(5.1f);
  EXPECT_TRUE(Lit(Light::UNDERWAY));
  // OFF: dark, and it stays dark.
  fx.EnableLight(Light::OFF, true);
  EXPECT_EQ(LitGroups(), 0);
  // Back from MIN to OFF: a change that the rule would answer with other lamps if it were still
  // running.
  s.controller().ChangeThrust(-1);
  s.Run(11);
  EXPECT_EQ(LitGroups(), 0);
}

// Does not use the fixture, because the choice must be in place before the vessel is built and the
// fixture's SetUp would put it back to AUTO.
TEST(ShipEffectsScenes, AManualChoiceFromAnEarlierSceneLightsTheAutomaticChoiceOnceThenHolds) {
  SetStore(KeyValueStore::InMemory());
  ShipEffectsController::CurrentLight = Light::RESTRICTED_MANEUVERABILITY;
  {
    VesselScenario s{"derom", std::nullopt};
    ShipEffectsController& fx = *s.controller().shipEffectsController;
    auto lit = [&](Light l) { return fx.lightsArray[static_cast<std::size_t>(l)].obj[0]->activeSelf(); };
    s.Run(0.1f);
    EXPECT_TRUE(lit(Light::ANCHORED));
    // Weighed with the engine stopped, she would get NOT_UNDER_COMMAND from a rule that was still
    // running.
    s.ship().anchored = false;
    s.Run(11);
    EXPECT_TRUE(lit(Light::ANCHORED)) << "the rule ran once and stopped";
    EXPECT_EQ(ShipEffectsController::CurrentLight, Light::RESTRICTED_MANEUVERABILITY);
  }
  ShipEffectsController::CurrentLight = Light::AUTO;
  ResetStore();
}

// The alpha is 0.1 at 22:00 and 0.5 at noon. The hour is looked at every 2 s, so the change to
// noon shows only at the next look.
TEST_F(ShipEffectsTest, AtNightTheWakeAndSprayAreDimmed) {
  auto t = Resources::LoadTemplate("WeatherSystem");
  ASSERT_TRUE(t);
  Instantiate(*t);
  ASSERT_TRUE(WeatherSystem::instance);
  WeatherSystem::instance->SetTime(22, false);
  Frames(1);
  EXPECT_FLOAT_EQ(back().main().startColor.w, 0.1f);
  EXPECT_FLOAT_EQ(front().main().startColor.w, 0.1f);
  WeatherSystem::instance->SetTime(12, false);
  Frames(30);
  EXPECT_FLOAT_EQ(back().main().startColor.w, 0.1f) << "the next look is 2 s on";
  s.Run(1.2f);
  EXPECT_FLOAT_EQ(back().main().startColor.w, 0.5f);
  EXPECT_FLOAT_EQ(front().main().startColor.w, 0.5f);
}

TEST_F(ShipEffectsTest, ASinkingHullShowsItsSinkingParticlesBowFirstAndPutsTheLightsOut) {
  Frames(1);
  ASSERT_EQ(LitGroups(), 1);
  // More than the whole of her life, so she begins to sink at once.
  s.ship().Damage(200);
  Frames(2);
  EXPECT_TRUE(fx.psSinkParent->activeSelf());
  EXPECT_TRUE(fx.psSinkFront[0]->isPlaying());
  EXPECT_TRUE(fx.psSinkFront[1]->main().loop);
  EXPECT_FALSE(fx.psSinkBack[1]->isPlaying());
  EXPECT_EQ(LitGroups(), 0);
  // Sinking changes the static choice too, so the automatic rule cannot light the lamps again.
  EXPECT_EQ(ShipEffectsController::CurrentLight, Light::OFF);
  auto* cues = fx.gameObject().GetComponent<SinkingCues>();
  ASSERT_TRUE(cues);
  // The waits are taken from the cues themselves, so changing their times does not break the test.
  // Together they come to `stopAt` plus half a second.
  s.Run(cues->backAt + 0.5f);
  EXPECT_TRUE(fx.psSinkMiddle[0]->isPlaying());
  EXPECT_TRUE(fx.psSinkBack[1]->isPlaying());
  s.Run(cues->stopAt - cues->backAt);
  for (const auto* sink : {&fx.psSinkFront, &fx.psSinkMiddle, &fx.psSinkBack})
    EXPECT_FALSE((*sink)[1]->main().loop) << "left to die out";
}

}  // namespace
