/*
 * Steps one particle system per frame and hands its particles to the renderer. Update scales the
 * frame time; Advance then moves and ages the particles already there, walks the step through the
 * emission cycles to count births, and has Spawn add them. Births come last, so a new particle is
 * not moved by the whole step it was born in; Spawn gives it its share instead. The controls and
 * Advance share playing_, paused_ and emitting_: emission can end while playing_ holds until the
 * store is empty. Reading the particles settles the store first.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/ParticleShape.h"

namespace bm {
namespace {

constexpr float kGravity = 9.81f;          // m/s²
constexpr float kMinDuration = 0.01f;      // s; shorter cycles would spin the emission loop
constexpr int kParticleCeiling = 100000;   // per system, whatever a template asks for
// An emitter that moves further than this within one frame was placed, not
// sailed there (jump travel, a new mission start): no wake is laid along the jump.
constexpr float kTeleportDistance = 25.0f;  // m

// The list is built on the first call, so it exists whenever a system registers. It holds plain
// pointers, so each system has to take itself out.
std::vector<ParticleSystem*>& Enabled() {
  static std::vector<ParticleSystem*> systems;
  return systems;
}

}  // namespace

const std::vector<ParticleSystem*>& ParticleSystem::enabledSystems() { return Enabled(); }

ParticleSystem::~ParticleSystem() {
  // A system destroyed while still enabled would otherwise leave a dangling pointer in the list.
  if (registered_) std::erase(Enabled(), this);
}

// --- lifecycle ----------------------------------------------------------------

void ParticleSystem::Awake() {
  random_.Seed(Random::LookSeed());
  // The authored values are clamped once, here. Game code can change the modules later, so the
  // simulation repeats some of the limits with std::max where it uses them.
  ClampAuthored();
}

void ParticleSystem::OnEnable() {
  if (!registered_) Enabled().push_back(this);
  registered_ = true;
  // The way covered while disabled must not count as distance sailed, or rateOverDistance would
  // pay for it in the next update.
  lastPosition_ = transform().position();
  if (main_.playOnAwake) {
    particles_.Clear();
    // With the flags down, Play takes its fresh-cycle branch and resets time_ and emitCarry_.
    playing_ = paused_ = emitting_ = false;
    Play(false);
  }
}

void ParticleSystem::OnDisable() {
  // Only the list entry goes. Particles and flags stay, so a system without playOnAwake still has
  // them when it is enabled again.
  if (registered_) std::erase(Enabled(), this);
  registered_ = false;
}

void ParticleSystem::ClampAuthored() {
  const std::string& name = gameObject().name;
  auto atLeast = [&](const char* field, float& value, float lo) {
    if (value >= lo) return;  // also false for NaN
    LogWarning("particle system on \"", name, "\": ", field, " ", value, " is below ", lo, "; ", lo, " is used");
    value = lo;
  };
  auto atMost = [&](const char* field, float& value, float hi) {
    if (value <= hi) return;
    LogWarning("particle system on \"", name, "\": ", field, " ", value, " is above ", hi, "; ", hi, " is used");
    value = hi;
  };
  atLeast("main.duration", main_.duration, kMinDuration);
  atLeast("main.startLifetime", main_.startLifetime.min, 0);
  atLeast("main.startLifetime", main_.startLifetime.max, 0);
  atLeast("main.startLifetimeMultiplier", main_.startLifetimeMultiplier, 0);
  atLeast("main.startSize", main_.startSize.min, 0);
  atLeast("main.startSize", main_.startSize.max, 0);
  atLeast("main.simulationSpeed", main_.simulationSpeed, 0);
  // The count goes through float so the same two checks serve; a float holds every whole number
  // from 0 to the ceiling exactly.
  float maxParticles = static_cast<float>(main_.maxParticles);
  atLeast("main.maxParticles", maxParticles, 0);
  atMost("main.maxParticles", maxParticles, kParticleCeiling);
  main_.maxParticles = static_cast<int>(maxParticles);
  atLeast("emission.rateOverTime", emission_.rateOverTime, 0);
  atLeast("emission.rateOverDistance", emission_.rateOverDistance, 0);
  for (auto& burst : emission_.bursts) {
    float count = static_cast<float>(burst.count);
    atLeast("emission.bursts.count", count, 0);
    burst.count = static_cast<int>(count);
    atLeast("emission.bursts.probability", burst.probability, 0);
    atMost("emission.bursts.probability", burst.probability, 1);
  }
  atLeast("shape.radius", shape_.radius, 0);
  atLeast("shape.angle", shape_.angle, 0);
  atMost("shape.angle", shape_.angle, 90);
  for (int i = 0; i < 3; ++i) atLeast("shape.boxSize", shape_.boxSize[i], 0);
}

// --- control ------------------------------------------------------------------

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
  if (!withChildren) return {this};
  return gameObject().GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* ps : Family(withChildren)) {
    // Pause leaves both flags as they were, so a paused emitter resumes at its time_. After Stop
    // emitting_ is false, so Play begins a new cycle at 0 while older particles live on.
    if (!ps->playing_ || !ps->emitting_) {  // a fresh cycle unless it was only paused
      ps->time_ = 0;
      ps->emitCarry_ = 0;
    }
    ps->playing_ = ps->emitting_ = true;
    ps->paused_ = false;
  }
}

void ParticleSystem::Pause(bool withChildren) {
  for (ParticleSystem* ps : Family(withChildren)) ps->paused_ = true;
}

void ParticleSystem::Stop(bool withChildren) {
  for (ParticleSystem* ps : Family(withChildren)) {
    // Dropping paused_ lets the particles of a paused system run again and finish their lives.
    ps->emitting_ = ps->paused_ = false;
    if (ps->particles_.empty()) ps->playing_ = false;
  }
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* ps : Family(withChildren)) {
    ps->particles_.Clear();
    // A system that was only finishing its particles has nothing left to wait for.
    if (!ps->emitting_) ps->playing_ = false;
  }
}

void ParticleSystem::Emit(int count) {
  const int before = particleCount();
  // A step of 0 gives every particle age 0 at the emitter's present place.
  Spawn(count, 0, transform().position());
  // Spawn may add nothing, for want of room or because lifetimes are 0; then a stopped system
  // stays stopped.
  if (particleCount() > before && !playing_) {
    playing_ = true;  // runs until these particles are gone
    emitting_ = false;
  }
}

// --- simulation ---------------------------------------------------------------

void ParticleSystem::Update() {
  const float step = Time::deltaTime() * std::max(0.0f, main_.simulationSpeed);
  // Nothing moves the system while it steps, so its place is worked out once.
  const Vec3 here = transform().position();
  if (isPlaying() && step > 0) Advance(step, here);
  // Kept even when nothing was simulated, so movement during a pause leaves no burst of distance
  // particles on resuming.
  lastPosition_ = here;
}

Vec3 ParticleSystem::Gravity() const {
  const Vec3 g(0, -kGravity * main_.gravityModifier, 0);
  // The store keeps velocities in simulation space, so in LOCAL space the world's down is turned
  // into the object's axes.
  return main_.simulationSpace == ParticleSpace::LOCAL ? transform().InverseTransformDirection(g) : g;
}

void ParticleSystem::Advance(float step, Vec3 here) {
  if (!particles_.empty()) {
    const Vec3 drift = main_.simulationSpace == ParticleSpace::LOCAL
                           ? transform().InverseTransformDirection(velocityOverLifetime)
                           : velocityOverLifetime;
    // The drift is handed over apart from the velocity: it shifts the position each step but never
    // builds up as gravity does.
    particles_.Move(step, Gravity() * step, drift);
    particles_.Age(step);
  }

  if (emitting_) {
    int count = 0;
    const double duration = std::max(kMinDuration, main_.duration);
    // The duration may have been shortened since the last step, so time_ is held within it; a t at
    // the end wraps at once through a piece of length 0.
    double t = std::min(time_, duration), left = step;
    // Walk the step cycle by cycle, so bursts fire once per cycle and a system
    // that stops looping finishes the cycle it is in.
    for (int guard = 0; left > 0 && guard < 1000; ++guard) {
      // With a looping duration of 1 s, time 0.9 and a step of 0.3, the pieces are 0.9 to 1.0 and
      // 0 to 0.2, and time_ ends at about 0.2. The guard drops whatever is left of the step after
      // 1000 pieces.
      const double seg = std::min(left, duration - t);
      EmitOver(t, t + seg, count);
      t += seg;
      left -= seg;
      if (t >= duration) {
        if (!main_.loop) {
          emitting_ = false;
          break;
        }
        t = 0;
      }
    }
    time_ = t;
    const float moved = glm::distance(here, lastPosition_);
    if (emission_.enabled && moved < kTeleportDistance)
      emitCarry_ += std::max(0.0f, emission_.rateOverDistance) * moved;
    // The small addition counts a sum that rounding left just short: 2.9999999 gives 3 births, and
    // the max turns the tiny negative rest into 0. A carry of 2.4 gives 2 and keeps 0.4.
    const double whole = std::floor(emitCarry_ + 1e-6);
    emitCarry_ = std::max(0.0, emitCarry_ - whole);
    // Limited before the cast, since a huge double does not fit an int. Births above the ceiling
    // are dropped, not owed to the next step.
    count += static_cast<int>(std::min(whole, static_cast<double>(kParticleCeiling)));
    Spawn(count, step, moved < kTeleportDistance ? lastPosition_ : here);
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::EmitOver(double from, double to, int& count) {
  if (!emission_.enabled) return;
  emitCarry_ += static_cast<double>(std::max(0.0f, emission_.rateOverTime)) * (to - from);
  // The range includes its start but not its end, so a burst at 0.5 s falls in the piece from 0.5
  // to 0.6 and not in the one from 0.4 to 0.5. The random draw comes last, so only a burst that is
  // due uses up a number.
  for (const ParticleBurst& burst : emission_.bursts)
    if (burst.time >= from && burst.time < to && random_.Value() <= burst.probability)
      count += std::max(0, burst.count);
}

void ParticleSystem::Spawn(int count, float step, Vec3 fromPosition) {
  // Negative when maxParticles was lowered below the live count; nothing is born then, and no live
  // particle is removed.
  const int room = std::max(0, main_.maxParticles) - particleCount();
  count = std::min(count, room);
  if (count <= 0) return;
  const bool world = main_.simulationSpace == ParticleSpace::WORLD;
  const Transform& tr = transform();
  const Vec3 here = tr.position();
  const Quat rotation = tr.rotation();
  const Vec3 scale = tr.lossyScale();
  for (int i = 0; i < count; ++i) {
    // Spread over the frame: the i-th particle left at fraction f of the step,
    // from where the emitter was then, and has aged since.
    const float f = static_cast<float>(i + 1) / static_cast<float>(count);
    // Four births in a step of 0.04 s get ages 0.03, 0.02, 0.01 and 0, so they join the store
    // oldest first.
    const float age = (1 - f) * step;
    Particle p;
    p.lifetime = main_.startLifetime.At(random_.Value()) * std::max(0.0f, main_.startLifetimeMultiplier);
    // Also skips a particle that would have died within this step, and a NaN lifetime, which fails
    // every comparison.
    if (!(p.lifetime > age)) continue;  // a lifetime of 0 switches the effect off
    const ShapeSample s = SampleShape(shape_, random_);
    const float speed = main_.startSpeed.At(random_.Value());
    p.size = std::max(0.0f, main_.startSize.At(random_.Value()));
    p.color = main_.startColor;
    p.age = age;
    // A WORLD particle takes the emitter's place, rotation and scale once, at birth. A LOCAL one
    // is stored untransformed and follows the object when it is drawn.
    if (world) {
      p.position = fromPosition + (here - fromPosition) * f + rotation * (scale * s.position);
      p.velocity = rotation * s.direction * speed;
    } else {
      p.position = s.position;
      p.velocity = s.direction * speed;
    }
    // Catches up its age at birth velocity alone; gravity and drift reach it from the next logged
    // step on.
    p.position += p.velocity * age;
    particles_.Add(p);
  }
}

// --- drawing ------------------------------------------------------------------

std::vector<Particle> ParticleSystem::particles() const {
  particles_.Settle();
  std::vector<Particle> out;
  // The live count, which can be smaller than the number of slots walked below.
  out.reserve(particles_.size());
  for (int i = 0; i < particles_.slots(); ++i)
    if (particles_.live(i)) out.push_back(particles_.At(i));
  return out;
}

void ParticleSystem::AppendBillboards(std::vector<Billboard>& out) const {
  particles_.Settle();
  const bool local = main_.simulationSpace == ParticleSpace::LOCAL;
  const Mat4 toWorld = local ? transform().localToWorldMatrix() : Mat4(1);
  for (int i = 0; i < particles_.slots(); ++i) {
    if (!particles_.live(i)) continue;
    const float lifetime = particles_.lifetime(i);
    // The share of life spent: 1 s old with a lifetime of 4 s reads both curves at 0.25.
    const float t = lifetime > 0 ? particles_.age(i) / lifetime : 1.0f;
    const float size = particles_.startSize(i) * (sizeOverLifetime.empty() ? 1.0f : sizeOverLifetime.Evaluate(t));
    const Vec4 color = particles_.startColor(i) * colorOverLifetime.Evaluate(t);
    if (size <= 0 || color.w <= 0) continue;  // nothing to see
    const Vec3 p = particles_.position(i);
    // Only the position goes through the matrix, so the object's scale does not change a
    // billboard's size.
    out.push_back({local ? Vec3(toWorld * Vec4(p, 1)) : p, size, color});
  }
}

BM_REGISTER_COMPONENT(ParticleSystem)

}  // namespace bm
