/*
 * Follows a particle system through playing, pausing, stopping and restarting, and its particles
 * from birth to death. Each test sets up a system, steps the engine and compares the living count
 * with what rate, lifetime and elapsed time predict. Emission and life are separate: a system that
 * no longer emits still counts as playing until its last particle is gone, and only then as
 * stopped. Hiding and showing the object also drives this state.
 */
#include "ParticleFixture.h"

namespace bm::test {
namespace {

using LifecycleTest = ParticleFixture;

TEST_F(LifecycleTest, ParticlesDieAtTheEndOfTheirLifetime) {
  ParticleSystem* ps = MakeSystem("Puff", 0);
  ps->main().startLifetime = 1;
  // Emit works on a stopped system too. The lifetime has to be set before it, since particles take
  // theirs at birth.
  ps->Stop();
  ps->Emit(5);
  Run(0.9);
  EXPECT_EQ(ps->particleCount(), 5);
  Run(0.2);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped()) << "emitted while stopped: runs only until they are gone";
}

TEST_F(LifecycleTest, BatchesOfDifferentLifetimesDieEachAtItsOwnEnd) {
  // Three batches side by side, so the dead ones sit across groups of slots and in
  // the odd ones at the end; the living keep their order and their ages.
  ParticleSystem* ps = MakeSystem("Batches", 0);
  ps->Stop();
  const struct {
    int count;
    float lifetime;
  } batches[] = {{3, 0.5f}, {6, 0.2f}, {8, 1.0f}};
  for (const auto& b : batches) {
    ps->main().startLifetime = b.lifetime;
    ps->Emit(b.count);
  }
  // Of 17 particles the six with 0.2 s are gone at 0.3 s, leaving 11. The three with 0.5 s are
  // gone at 0.6 s, leaving the 8 that live for a second.
  Run(0.3);
  EXPECT_EQ(ps->particleCount(), 11);
  Run(0.3);
  ASSERT_EQ(ps->particleCount(), 8);
  for (const Particle& p : ps->particles()) {
    EXPECT_EQ(p.lifetime, 1.0f);
    EXPECT_NEAR(p.age, 0.6, 1e-5);
  }
  Run(0.5);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(LifecycleTest, ZeroLifetimeSwitchesTheEffectOff) {
  ParticleSystem* ps = MakeSystem("Wake", 30);
  ps->main().startLifetime = 1;
  Run(0.5);
  ASSERT_EQ(ps->particleCount(), 15);
  ps->main().startLifetime = 0;  // a traffic ship that has not moved
  Run(1.1);
  EXPECT_EQ(ps->particleCount(), 0) << "old ones lived out, none born";
  ps->main().startLifetime = 1;
  // The multiplier scales the lifetime of new particles: 1 * 0.5 s at 30 per second keeps 15
  // alive.
  ps->main().startLifetimeMultiplier = 0.5f;
  Run(1);
  EXPECT_EQ(ps->particleCount(), 15) << "half a second of particles alive";
}

TEST_F(LifecycleTest, StopLetsParticlesFinishWhileClearRemovesThem) {
  ParticleSystem* stopped = MakeSystem("Stopped", 30);
  ParticleSystem* cleared = MakeSystem("Cleared", 30);
  for (ParticleSystem* ps : {stopped, cleared}) ps->main().startLifetime = 1;
  Run(1);
  stopped->Stop();
  cleared->Clear();
  EXPECT_EQ(cleared->particleCount(), 0);
  EXPECT_TRUE(cleared->isEmitting()) << "clearing does not stop emission";
  EXPECT_EQ(stopped->particleCount(), 30);
  EXPECT_TRUE(stopped->isPlaying());
  EXPECT_FALSE(stopped->isEmitting());
  Run(0.5);
  // Half of the 30 were born in the first half second and have reached their full second by now;
  // the rest follow in the next run.
  EXPECT_EQ(stopped->particleCount(), 15);
  Run(0.6);
  EXPECT_EQ(stopped->particleCount(), 0);
  EXPECT_TRUE(stopped->isStopped());
  // The cleared system went on emitting for 1.1 s, but with one second of life no more than 30 are
  // alive at a time.
  EXPECT_EQ(cleared->particleCount(), 30);
  stopped->Play();
  Run(0.5);
  EXPECT_EQ(stopped->particleCount(), 15);
}

TEST_F(LifecycleTest, NonLoopingSystemEmitsForItsDurationThenStopsOnceItsParticlesAreGone) {
  ParticleSystem* ps = MakeSystem("Splash", 30);
  ps->main().loop = false;
  ps->main().duration = 1;
  ps->main().startLifetime = 0.5f;
  Run(1.2);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());
  // Emission ended at 1.0 s and particles live 0.5 s, so at 1.2 s those born after 0.7 s remain:
  // 0.3 * 30 = 9.
  EXPECT_EQ(ps->particleCount(), 9) << "born in the last 0.3 s of the cycle";
  Run(0.4);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());
  ps->Play();
  Run(0.5);
  EXPECT_EQ(ps->particleCount(), 15) << "Play starts a new cycle";
}

TEST_F(LifecycleTest, TurningLoopOffFinishesTheCycleThenTheParticles) {
  ParticleSystem* ps = MakeSystem("SinkMiddle", 30);
  ps->main().duration = 2;
  ps->main().startLifetime = 1;
  Run(2.5);  // half a second into the second cycle
  ps->main().loop = false;
  // This brings the clock to 3.9 s, just short of the second cycle's end at 4 s. The next 0.2 s
  // cross it, and the last particles are gone by 5 s.
  Run(1.4);
  EXPECT_TRUE(ps->isEmitting()) << "the cycle runs to its end";
  Run(0.2);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_GT(ps->particleCount(), 0);
  Run(1);
  EXPECT_TRUE(ps->isStopped());
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(LifecycleTest, PauseAndTimeScaleZeroFreezeEverything) {
  ParticleSystem* ps = MakeSystem("Wake", 30);
  ps->main().startLifetime = 1;
  Run(0.5);
  auto snapshot = [&] {
    std::vector<float> ages;
    // Age and distance are added so that a change in either one shows in a single number. The
    // comparison is exact: frozen particles must not drift even by rounding.
    for (const Particle& p : ps->particles()) ages.push_back(p.age + p.position.z);
    return ages;
  };
  const auto before = snapshot();

  ps->Pause();
  EXPECT_TRUE(ps->isPaused());
  EXPECT_FALSE(ps->isPlaying());
  Run(2);
  EXPECT_EQ(snapshot(), before);
  ps->Play();  // resumes where it was
  EXPECT_TRUE(ps->isPlaying());

  Time::SetTimeScale(0);
  Run(2);
  EXPECT_EQ(snapshot(), before);
  Time::SetTimeScale(1);
  Run(0.5);
  // Only 0.5 + 0.5 s have counted, despite four more seconds of frames. The 15 from before the
  // pause are still there, so Play resumed and did not restart.
  EXPECT_EQ(ps->particleCount(), 30);
}

TEST_F(LifecycleTest, SimulationSpeedScalesTime) {
  struct Case {
    float speed;
    int born;      // in 1 s of game time at 10 per s
    float travel;  // metres the first particle has moved, at 1 m/s
  };
  for (const Case c : {Case{1, 10, 1}, Case{0.5f, 5, 0.5f}, Case{2, 20, 2}, Case{0, 0, 0}}) {
    ParticleSystem* ps = MakeSystem("Emitter", 10);
    ps->main().simulationSpeed = c.speed;
    ps->Clear();
    // The hand-emitted particle comes first, before the rate has given any, so it is the front one
    // and has moved for the whole second. It also adds the 1 to the count below.
    ps->Emit(1);
    Run(1);
    EXPECT_EQ(ps->particleCount(), 1 + c.born) << "speed " << c.speed;
    EXPECT_NEAR(ps->particles().front().position.z, c.travel, 1e-3f) << "speed " << c.speed;
    Destroy(&ps->gameObject());
  }
}

// The three calls pass on to systems on child objects by default and take effect without a frame;
// Play(false) starts only the system it is called on.
TEST_F(LifecycleTest, PlayPauseAndStopReachChildSystems) {
  ParticleSystem* funnel = MakeSystem("Funnel", 10);
  ParticleSystem* soot = MakeSystem("Soot", 10);
  soot->transform().SetParent(&funnel->transform());
  funnel->Stop();
  EXPECT_TRUE(soot->isStopped());
  funnel->Play(false);
  EXPECT_TRUE(funnel->isEmitting());
  EXPECT_FALSE(soot->isEmitting());
  // The parent is already emitting here, yet the call must still reach the child.
  funnel->Play();
  EXPECT_TRUE(soot->isEmitting());
  funnel->Pause();
  EXPECT_TRUE(soot->isPaused());
}

TEST_F(LifecycleTest, PlayOnAwakeRestartsWhenTheObjectIsShownAgain) {
  ParticleSystem* rain = MakeSystem("Rain", 30);
  Run(1);
  rain->gameObject().SetActive(false);
  Run(1);
  EXPECT_EQ(rain->particleCount(), 30) << "hidden systems do not run";
  rain->gameObject().SetActive(true);
  // Showing the object drops the 30 particles kept while it was hidden and begins anew.
  EXPECT_EQ(rain->particleCount(), 0);
  EXPECT_TRUE(rain->isEmitting());

  ParticleSystem* sink = MakeSystem("Sink", 30);
  sink->main().playOnAwake = false;
  // The fixture's system has been playing since it was made, so turning playOnAwake off is not
  // enough; it must be stopped before the object is hidden and shown.
  sink->Stop();
  sink->gameObject().SetActive(false);
  sink->gameObject().SetActive(true);
  EXPECT_TRUE(sink->isStopped());
}

}  // namespace
}  // namespace bm::test
