/*
 * Loads the authored effect templates and runs them in the fixture's engine to see that they show
 * something, that the one-shot splash ends and that lightning stays brief. It also feeds a
 * particle system bad authored values and steps a light flash frame by frame. Templates go from
 * resource path to instance to component, and the checks then read the component's state after a
 * number of frames.
 */
#include <memory>

#include "ParticleFixture.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Template.h"
#include "platform/render/LightFlash.h"
#include "platform/render/ParticleCollection.h"

namespace bm::test {
namespace {

using EffectTemplatesTest = ParticleFixture;

TEST_F(EffectTemplatesTest, EachEffectLoadsAndShowsParticles) {
  struct Case {
    const char* path;
    const char* texture;
    double seconds;  // long enough for the effect to have something in the air
  };
  // The splash gets only 0.2 s because it is one-shot and would be gone after a longer run.
  // Lightning is left out, as its strikes come at random and a fixed moment could find no
  // particles.
  const Case cases[] = {{"Effects/Wake", "soft", 1},   {"Effects/BowSpray", "soft", 1}, {"Effects/Smoke", "soft", 1},
                        {"Effects/Rain", "streak", 1}, {"Effects/Snow", "flake", 1},    {"Effects/Splash", "soft", 0.2}};
  for (const Case& c : cases) {
    auto t = Resources::LoadTemplate(c.path);
    ASSERT_TRUE(t) << c.path;
    GameObject* effect = Instantiate(*t);
    auto* ps = effect->GetComponent<ParticleSystem>();
    ASSERT_TRUE(ps) << c.path;
    EXPECT_EQ(ps->texture, c.texture) << c.path;
    Run(c.seconds);
    EXPECT_GT(ps->particleCount(), 0) << c.path;
    std::vector<Billboard> out;
    ps->AppendBillboards(out);
    EXPECT_FALSE(out.empty()) << c.path;
    Destroy(effect);
  }
}

TEST_F(EffectTemplatesTest, SplashIsOneShotAndLightningStrikesInShortBursts) {
  GameObject* splash = Instantiate(*Resources::LoadTemplate("Effects/Splash"));
  auto* ps = splash->GetComponent<ParticleSystem>();
  Run(3);
  EXPECT_TRUE(ps->isStopped());

  // Strikes depend on the random generator, so the seed is fixed before the effect is made;
  // otherwise the counts below would change from run to run.
  Random::Seed(3);
  auto lightningTemplate = Resources::LoadTemplate("Effects/Lightning");
  ASSERT_TRUE(lightningTemplate);
  GameObject* lightning = Instantiate(*lightningTemplate);
  auto* bolts = lightning->GetComponent<ParticleSystem>();
  Transform* light = lightning->transform().Find("Light");
  ASSERT_TRUE(light);
  auto* flash = light->gameObject().GetComponent<LightFlash>();
  ASSERT_TRUE(flash);
  EXPECT_FALSE(light->gameObject().activeSelf());
  light->gameObject().SetActive(true);  // the storm shows the light for a flash
  // Activating the object is enough to start a flash: the intensity is up before any frame has
  // run.
  EXPECT_GT(flash->intensity(), 1);
  int framesLit = 0, strikes = 0;
  bool lit = false;
  for (int i = 0; i < 30 * 60; ++i) {  // a minute of storm
    engine.Frame(kFrame);
    // A strike is counted where particles appear after a frame without them, so bolts that overlap
    // in time count as one.
    if (bolts->particleCount() > 0 && !lit) ++strikes;
    lit = bolts->particleCount() > 0;
    framesLit += lit;
  }
  EXPECT_GT(strikes, 10);
  EXPECT_LT(framesLit, 30 * 60 / 4) << "bolts are brief";
}

// Out-of-range numbers are not read errors, so the context stays clean. They are put in range
// instead, with a warning for each field: the lifetime range -1 to 2 becomes 0 to 2, and a limit
// of -5 becomes 0.
TEST_F(EffectTemplatesTest, BadAuthoredValuesAreClampedAndNamed) {
  std::vector<std::string> warnings;
  LogCapture capture([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Warning) warnings.emplace_back(line);
  });
  const ComponentType* type = ComponentRegistry::Find("ParticleSystem");
  ASSERT_TRUE(type);
  std::unique_ptr<Component> component = type->create();
  ReadContext ctx;
  type->read(*component, Json::parse(R"({"type": "ParticleSystem",
      "main": {"startLifetime": [-1, 2], "maxParticles": -5, "duration": 0},
      "emission": {"rateOverTime": -10}})"), ctx);
  ASSERT_TRUE(ctx.errors.empty());
  // The object gets its name only here, after the values were read, and the warnings must carry
  // that name. Attach takes over the component, so it is reached through the returned pointer from
  // now on.
  auto* ps = static_cast<ParticleSystem*>(CreateGameObject("BrokenSpray")->Attach(std::move(component), true));

  EXPECT_EQ(ps->main().startLifetime, ParticleRange(0, 2));
  EXPECT_EQ(ps->main().maxParticles, 0);
  EXPECT_GT(ps->main().duration, 0);
  EXPECT_EQ(ps->emission().rateOverTime, 0);
  for (const char* field : {"main.startLifetime", "main.maxParticles", "main.duration", "emission.rateOverTime"}) {
    bool named = false;
    // One line must hold both the object's name and the field, so that an author can tell which
    // value of which object to mend.
    for (const auto& w : warnings) named = named || (w.find("\"BrokenSpray\"") != std::string::npos &&
                                                     w.find(field) != std::string::npos);
    EXPECT_TRUE(named) << field;
  }
  Run(1);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(EffectTemplatesTest, LightFlashBurstsAreShortFlashesWithDarkGaps) {
  auto* flash = CreateGameObject("LightningLight")->AddComponent<LightFlash>();
  flash->flashSeconds = 0.05f;
  // Without a fade the light is either at its peak or dark, which lets the loop below count
  // flashes by their edges.
  flash->fadeSeconds = 0;
  flash->gapSeconds = 0.1f;
  flash->peakIntensity = 6;
  EXPECT_EQ(flash->intensity(), 6) << "shown: one flash";
  Run(0.2);
  EXPECT_EQ(flash->intensity(), 0);

  flash->Burst(3);
  int lit = 0, flashes = 0;
  bool was = false;
  for (int i = 0; i < 30; ++i) {
    const bool on = flash->intensity() > 0;
    flashes += on && !was;
    lit += on;
    was = on;
    engine.Frame(kFrame);
  }
  EXPECT_EQ(flashes, 3);
  // A flash of 0.05 s covers one and a half frames of 1/30 s, so it is seen lit in two frames at
  // most, and three flashes in six. The burst takes 3 * 0.05 + 2 * 0.1 = 0.35 s, well within the
  // 30 frames.
  EXPECT_LE(lit, 6);
  EXPECT_FALSE(flash->isFlashing());
}

}  // namespace
}  // namespace bm::test
