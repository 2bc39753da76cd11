// Particles move only when someone looks at them: a run that draws every frame and
// one that never draws until the end must see the very same particles.
#include "ParticleFixture.h"

namespace bm::test {
namespace {

using MotionTest = ParticleFixture;

struct Voyage {
  ParticleSpace space;
  bool turning;  // the emitter turns every frame (rain round a turning camera)
};

// Three seconds of a wake under gravity and wind, the wind changing half-way and
// the emitter sailing on; `lookEveryFrame` reads the particles after each frame as
// the renderer does.
std::vector<Particle> Sail(MotionTest& t, Voyage v, bool lookEveryFrame) {
  Random::Seed(7);
  ParticleSystem* ps = t.MakeSystem("Wake", 20);
  ps->main().startLifetime = ParticleRange(0.5f, 2.5f);
  ps->main().gravityModifier = 0.3f;
  ps->main().simulationSpace = v.space;
  ps->shape().shape = ParticleShapeType::CONE;
  ps->emission().rateOverDistance = 2;
  ps->velocityOverLifetime = Vec3(1, 0, 0);
  std::size_t looked = 0;
  for (int i = 1; i <= 90; ++i) {
    if (i == 45) ps->velocityOverLifetime = Vec3(-2, 0.5f, 0);
    ps->transform().SetPosition(Vec3(0, 0, 0.4f * i));
    if (v.turning) ps->transform().SetRotation(Euler(0, 4.0f * i, 0));
    t.engine.Frame(kFrame);
    if (lookEveryFrame) looked += ps->particles().size();
  }
  EXPECT_EQ(looked > 0, lookEveryFrame);
  std::vector<Particle> out = ps->particles();
  Destroy(&ps->gameObject());
  t.engine.Frame(kFrame);
  return out;
}

bool SameParticle(const Particle& a, const Particle& b) {
  return a.position == b.position && a.velocity == b.velocity && a.age == b.age && a.lifetime == b.lifetime &&
         a.size == b.size && a.color == b.color;
}

TEST_F(MotionTest, ParticlesLookedAtEveryFrameAndOnlyAtTheEndAreTheSame) {
  for (const Voyage v : {Voyage{ParticleSpace::WORLD, false}, Voyage{ParticleSpace::LOCAL, true}}) {
    const std::vector<Particle> drawn = Sail(*this, v, true);
    const std::vector<Particle> unseen = Sail(*this, v, false);
    ASSERT_GT(drawn.size(), 20u);
    ASSERT_EQ(drawn.size(), unseen.size()) << "turning " << v.turning;
    for (std::size_t i = 0; i < drawn.size(); ++i)
      EXPECT_TRUE(SameParticle(drawn[i], unseen[i])) << "particle " << i << ", turning " << v.turning;
  }
}

TEST_F(MotionTest, AParticleUnseenForItsWholeLifeFallsAndDriftsAsTheStepsSay) {
  ParticleSystem* ps = MakeSystem("Spray", 0);
  ps->main().startSpeed = 0;
  ps->main().gravityModifier = 1;
  ps->main().simulationSpace = ParticleSpace::WORLD;
  ps->velocityOverLifetime = Vec3(2, 0, 0);
  ps->Emit(1);
  Run(2);
  ASSERT_EQ(ps->particleCount(), 1);
  // Each step adds gravity to the velocity first, then moves: after n steps of h
  // the fall is g·h²·n(n+1)/2.
  const float h = static_cast<float>(kFrame), n = 60, g = 9.81f;
  const Particle p = ps->particles().front();
  EXPECT_NEAR(p.position.y, -g * h * h * n * (n + 1) / 2, 1e-3f);
  EXPECT_NEAR(p.position.x, 2 * h * n, 1e-4f);
  EXPECT_NEAR(p.velocity.y, -g * h * n, 1e-4f);
  EXPECT_NEAR(p.age, 2, 1e-4f);
}

}  // namespace
}  // namespace bm::test
