/*
 * Turns a vessel's motion into particle and foam settings, frame by frame. Update asks the regime
 * state which regimes to apply, and Apply writes each one's settings to the particle systems and
 * the foam material. The timed lifetime variation, the foam movement and the night dimming then
 * run on top of that, each from its own stored state. Without the hull's wake no regime is
 * applied, but the later steps still run.
 */
#include "vessel/ShipParticles.h"

#include <cmath>

#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace bm {
namespace {

constexpr Vec3 kWhite{1, 1, 1};

template <class F>
void Each(const std::vector<Ref<ParticleSystem>>& systems, F f) {
  for (const Ref<ParticleSystem>& ps : systems)
    if (ParticleSystem* p = ps.get()) f(*p);
}

// The regimes' settings, one row each.
struct RegimeLook {
  float centerAlpha, centerSpeed;
  float scrollZ;
};
RegimeLook LookOf(WakeRegime r, ShipThrust thrust) {
  switch (r) {
    case WakeRegime::SLOW: return {0.2f, 0.5f, thrust == ShipThrust::BACKWARD ? -4.0f : 4.0f};
    case WakeRegime::FAST: return {0.2f, 1.0f, 15.0f};
    default: return {0.0f, 0.5f, 2.0f};
  }
}

}  // namespace

void ShipParticles::PauseWake() {
  Each(psBack, [](ParticleSystem& p) { p.Pause(); });
}

float ShipParticles::ScrollZ() const {
  const MeshRenderer* foam = meshRenderer.get();
  return foam ? foam->material.GetFloat("_ScrollZ", 0) : 0;
}

AppliedRegimes ShipParticles::Update(const ShipMotion& motion, float dt, const float* hour) {
  AppliedRegimes applied;
  if (psCenter) {
    // Set before Step, so this frame's regime tests already know of the new thrust order.
    if (motion.thrustChanged) regime.canChangeParticle = true;
    applied = regime.Step(motion.speed, motion.anchored);
    for (std::size_t i = 0; i < applied.count; ++i) Apply(applied.regimes[i], motion);
  }
  // These two must follow Apply, which fills the variation timer and sets the scroll speed that
  // MoveFoam reads back from the material.
  Vary(motion, dt);
  MoveFoam(motion, dt);
  if (hour) Dim(dt, *hour);
  return applied;
}

void ShipParticles::Apply(WakeRegime r, const ShipMotion& motion) {
  const RegimeLook look = LookOf(r, motion.thrust);
  const bool engineStopped = motion.thrust == ShipThrust::OFF || motion.anchored;
  if (ParticleSystem* center = psCenter.get()) {
    center->main().startColor = Vec4(kWhite, look.centerAlpha);
    center->main().simulationSpeed = look.centerSpeed;
  }
  if (r == WakeRegime::REST) {
    // While the engine still pushes at rest speed, the stern wake and smoke keep the settings of
    // the last regime; the spray is cut either way.
    if (engineStopped) {
      Each(psBack, [](ParticleSystem& p) { p.main().startLifetime = 0; });
      Each(psEngineSmoke, [](ParticleSystem& p) { p.main().startLifetime = 0; });
    }
    Each(psFront, [](ParticleSystem& p) { p.main().startLifetime = 0; });
  } else {
    Each(psBack, [](ParticleSystem& p) {
      p.main().startLifetime = 1;
      p.emission().rateOverTime = 10;
      p.Play();
    });
    Each(psEngineSmoke, [r](ParticleSystem& p) {
      if (r == WakeRegime::SLOW && !p.isPlaying()) p.Play(true);
      p.main().startLifetime = 1;
    });
    if (r == WakeRegime::FAST) {
      Each(psFront, [](ParticleSystem& p) {
        p.main().startLifetime = 1;
        p.main().simulationSpeed = 1;
      });
    } else if (motion.thrust != ShipThrust::BACKWARD) {
      // Going slowly astern skips this step, so the spray keeps whatever the last regime gave it.
      Each(psFront, [](ParticleSystem& p) {
        p.main().startLifetime = 1;
        p.main().simulationSpeed = 0.5f;
        p.emission().rateOverTime = 5;
      });
    }
    oscilationTime = oscilationRate;  // the variation runs this frame
  }
  if (MeshRenderer* foam = meshRenderer.get()) foam->material.SetFloat("_ScrollZ", look.scrollZ);
}

void ShipParticles::MoveFoam(const ShipMotion& motion, float dt) {
  MeshRenderer* foam = meshRenderer.get();
  if (!foam) return;
  // fmod keeps the sign of its first argument, so scrolling astern can leave a negative offset:
  // from 0 at -4 m/s for 0.5 s it gives -2, which the next line wraps to 100.4 of the 102.4 m
  // period.
  foamOffset = std::fmod(foamOffset + dt * foam->material.GetFloat("_ScrollZ", 0), kFoamPeriod);
  if (foamOffset < 0) foamOffset += kFoamPeriod;
  // At 3.25 m/s this is 2.75 / 5.5 = 0.5; at 0.5 m/s or less there is no foam.
  const float wanted = Clamp01((motion.speed - 0.5f) / (kFullFoamSpeed - 0.5f));
  foamAmount = MoveTowards(foamAmount, wanted, kFoamChangeRate * dt);
  foam->material.SetFloat("_FoamOffset", foamOffset);
  foam->material.SetFloat("_FoamAmount", foamAmount);
}

void ShipParticles::Vary(const ShipMotion& motion, float dt) {
  oscilationTime += dt;
  if (oscilationTime < oscilationRate) return;
  oscilationTime = 0;
  const float r = random.Value() < 0.5f ? 1.0f : 2.0f;
  // From 0 or 2 the multiplier is drawn as 1 or 2. Once it is 1 it alternates between 0.5 and 1,
  // and the draw above is still taken but unused.
  randomNumber = randomNumber == 1 ? 0.5f : randomNumber == 0.5f ? 1.0f : r;
  const float m = randomNumber;
  if (motion.thrust != ShipThrust::OFF) Each(psBack, [m](ParticleSystem& p) { p.main().startLifetimeMultiplier = m; });
  if (motion.speed >= 1) Each(psFront, [m](ParticleSystem& p) { p.main().startLifetimeMultiplier = m; });
}

void ShipParticles::Dim(float dt, float hour) {
  updateBrightnessTime += dt;
  if (updateBrightnessTime <= updateBrightnessRate) return;
  updateBrightnessTime = 0;
  // Exactly 17 and exactly 5 count as day. The hull's wake is left out below, as its alpha belongs
  // to the regime.
  const float alpha = hour > 17 || hour < 5 ? 0.1f : 0.5f;
  auto dim = [alpha](ParticleSystem& p) { p.main().startColor = Vec4(kWhite, alpha); };
  Each(psBack, dim);
  Each(psFront, dim);
}

}  // namespace bm
