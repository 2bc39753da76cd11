#include "platform/render/ParticleStore.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace bm {
namespace {

// The log is replayed and emptied before it holds more than this many different
// steps (a system whose gravity turns with it logs a new one every frame), or
// before its step count could overflow.
constexpr std::size_t kMaxRuns = 64;
constexpr std::uint32_t kMaxSteps = 1u << 30;

bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool SameBits(Vec3 a, Vec3 b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z); }

}  // namespace

void ParticleStore::Add(const Particle& p) {
  live_.push_back(kLive);
  ++alive_;
  ages_.push_back(p.age);
  lifetimes_.push_back(p.lifetime);
  sizes_.push_back(p.size);
  positions_.push_back(p.position);
  velocities_.push_back(p.velocity);
  colors_.push_back(p.color);
  moved_.push_back(logged_);
}

void ParticleStore::Resize(std::size_t n) {
  live_.resize(n);
  ages_.resize(n);
  lifetimes_.resize(n);
  sizes_.resize(n);
  positions_.resize(n);
  velocities_.resize(n);
  colors_.resize(n);
  moved_.resize(n);
  if (n == 0) {
    alive_ = 0;
    log_.clear();
    logged_ = 0;
  }
}

void ParticleStore::Clear() { Resize(0); }

void ParticleStore::Move(float step, Vec3 dv, Vec3 drift) {
  if (empty()) return;  // a particle born later starts after this step
  if (!log_.empty() && SameBits(log_.back().step, step) && SameBits(log_.back().dv, dv) &&
      SameBits(log_.back().drift, drift))
    ++log_.back().end;
  else
    log_.push_back({step, dv, drift, logged_ + 1});
  ++logged_;
  if (log_.size() >= kMaxRuns || logged_ >= kMaxSteps) Settle();
}

void ParticleStore::Age(float step) {
  // Four slots at a time: GCC does not vectorise this loop by itself at -O2. The
  // sums and comparisons are the scalar ones, lane by lane, so ages and deaths come
  // out to the bit as one by one.
  using Floats = float __attribute__((vector_size(16)));
  using Masks = std::int32_t __attribute__((vector_size(16)));
  constexpr std::size_t kLanes = sizeof(Floats) / sizeof(float);
  const std::size_t n = ages_.size();
  float* const ages = ages_.data();
  const float* const lifetimes = lifetimes_.data();
  std::int32_t* const live = live_.data();
  Masks diedPerLane{};
  std::size_t i = 0;
  for (; i + kLanes <= n; i += kLanes) {
    Floats age, lifetime;
    Masks alive;
    std::memcpy(&age, ages + i, sizeof age);
    std::memcpy(&lifetime, lifetimes + i, sizeof lifetime);
    std::memcpy(&alive, live + i, sizeof alive);
    age += step;
    // Written as "lived out" so a particle whose lifetime is not a number stays.
    const Masks dies = alive & (age >= lifetime);
    alive ^= dies;
    diedPerLane -= dies;  // a mask lane is -1 where it dies
    std::memcpy(ages + i, &age, sizeof age);
    std::memcpy(live + i, &alive, sizeof alive);
  }
  int died = 0;
  for (std::size_t lane = 0; lane < kLanes; ++lane) died += diedPerLane[lane];
  for (; i < n; ++i) {
    ages[i] += step;
    const std::int32_t dies = live[i] & -static_cast<std::int32_t>(ages[i] >= lifetimes[i]);
    live[i] ^= dies;
    died -= dies;
  }
  alive_ -= died;
  if (alive_ == 0)
    Resize(0);
  else if (slots() - alive_ >= std::max(alive_, 16))
    Compact();
}

void ParticleStore::Compact() {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < ages_.size(); ++i) {
    if (!live_[i]) continue;
    live_[kept] = kLive;
    ages_[kept] = ages_[i];
    lifetimes_[kept] = lifetimes_[i];
    sizes_[kept] = sizes_[i];
    positions_[kept] = positions_[i];
    velocities_[kept] = velocities_[i];
    colors_[kept] = colors_[i];
    moved_[kept] = moved_[i];
    ++kept;
  }
  Resize(kept);
}

void ParticleStore::MoveOne(std::size_t i) {
  Vec3 position = positions_[i], velocity = velocities_[i];
  std::uint32_t done = moved_[i];
  for (const MotionRun& run : log_) {
    for (; done < run.end; ++done) {
      velocity += run.dv;
      position += (velocity + run.drift) * run.step;
    }
  }
  positions_[i] = position;
  velocities_[i] = velocity;
}

void ParticleStore::Settle() {
  if (logged_ == 0) return;
  for (std::size_t i = 0; i < ages_.size(); ++i) {
    if (live_[i] && moved_[i] < logged_) MoveOne(i);
    moved_[i] = 0;
  }
  log_.clear();
  logged_ = 0;
}

Particle ParticleStore::At(int i) const {
  Particle p;
  p.position = positions_[i];
  p.velocity = velocities_[i];
  p.age = ages_[i];
  p.lifetime = lifetimes_[i];
  p.size = sizes_[i];
  p.color = colors_[i];
  return p;
}

}  // namespace bm
