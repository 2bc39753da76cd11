/*
 * Counts the particles a system gives birth to by time, by distance travelled and in bursts, and
 * checks that a seed fixes the outcome. Each test sets the emission on a fixture system, steps the
 * engine at 30 frames a second and reads the living particles. As these live for 1000 s, the
 * number alive equals the number born.
 */
#include <set>

#include "ParticleFixture.h"

namespace bm::test {
namespace {

using EmissionTest = ParticleFixture;

TEST_F(EmissionTest, RateOverTimeEmitsThatManyParticlesPerSecond) {
  struct Case {
    float rate;
    double seconds;
    int expected;
  };
  // Fractions of a particle carry over from frame to frame: 7 per second is less than a quarter of
  // a particle a frame, yet gives 21 in 3 s. What is still owed at the end is not rounded up.
  const Case cases[] = {
      {0, 2, 0},     {10, 1, 10},   {2.5f, 2, 5},  {30, 1, 30},  // one a frame
      {100, 0.5, 50}, {500, 1, 500}, {7, 3, 21},   {3, 0.5, 1},  // 1.5 owed: one so far
  };
  for (const Case& c : cases) {
    ParticleSystem* ps = MakeSystem("Emitter", c.rate);
    Run(c.seconds);
    EXPECT_EQ(ps->particleCount(), c.expected) << c.rate << " per s for " << c.seconds << " s";
    Destroy(&ps->gameObject());
  }
}

TEST_F(EmissionTest, NegativeRunTimeRateEmitsNothingAndMaxParticlesCaps) {
  ParticleSystem* ps = MakeSystem("Emitter", -50);
  Run(1);
  EXPECT_EQ(ps->particleCount(), 0);
  ps->emission().rateOverTime = 1000;
  ps->main().maxParticles = 40;
  Run(1);
  EXPECT_EQ(ps->particleCount(), 40);
}

TEST_F(EmissionTest, RateOverDistanceLaysParticlesAlongThePathButNotAcrossAJump) {
  ParticleSystem* ps = MakeSystem("Wake", 0);
  ps->main().simulationSpace = ParticleSpace::WORLD;
  // With no speed and in world space, particles stay where they were born, so their positions show
  // the birth points.
  ps->main().startSpeed = 0;
  ps->emission().rateOverDistance = 4;  // per metre
  for (int i = 1; i <= 30; ++i) {       // 15 m in 1 s
    ps->transform().SetPosition(Vec3(0, 0, 0.5f * i));
    engine.Frame(kFrame);
  }
  ASSERT_EQ(ps->particleCount(), 60);
  // Evenly along the track, not heaped where the emitter was at each frame's end.
  std::set<float> along;
  for (const Particle& p : ps->particles()) along.insert(p.position.z);
  EXPECT_EQ(along.size(), 60u);
  // Each frame moves 0.5 m and owes two particles, one at 0.25 m and one at the frame's end, hence
  // 60 different places from 0.25 to 15.
  EXPECT_NEAR(*along.begin(), 0.25f, 1e-3f);
  EXPECT_NEAR(*along.rbegin(), 15, 1e-3f);

  // At 4 per metre this jump of 4985 m would owe 19,940 particles; none may be born.
  ps->transform().SetPosition(Vec3(0, 0, 5000));  // jump travel
  engine.Frame(kFrame);
  EXPECT_EQ(ps->particleCount(), 60);
}

TEST_F(EmissionTest, BurstsFireOncePerCycle) {
  ParticleSystem* ps = MakeSystem("Bolts", 0);
  ps->main().duration = 1;
  ps->emission().bursts = {{0.0f, 3, 1.0f}, {0.5f, 2, 1.0f}, {0.7f, 9, 0.0f}};  // the last never strikes
  Run(0.1);
  EXPECT_EQ(ps->particleCount(), 3);
  Run(0.5);
  EXPECT_EQ(ps->particleCount(), 5);
  Run(2.3);  // into the third cycle
  // The clock stands at 2.9 s, so three cycles have each fired 3 + 2 particles.
  EXPECT_EQ(ps->particleCount(), 15);
}

TEST_F(EmissionTest, SameSeedSameParticles) {
  auto positions = [this](std::uint32_t seed) {
    // Seeding comes before the system is made, so that whatever it draws from then on repeats. The
    // cone and the speed range make the positions depend on those draws.
    Random::Seed(seed);
    ParticleSystem* ps = MakeSystem("Spray", 20);
    ps->shape().shape = ParticleShapeType::CONE;
    ps->main().startSpeed = ParticleRange(1, 4);
    Run(1);
    std::vector<Vec3> out;
    for (const Particle& p : ps->particles()) out.push_back(p.position);
    Destroy(&ps->gameObject());
    return out;
  };
  const auto first = positions(7);
  ASSERT_EQ(first.size(), 20u);
  EXPECT_EQ(first, positions(7));
  EXPECT_NE(first, positions(8));
}

}  // namespace
}  // namespace bm::test
