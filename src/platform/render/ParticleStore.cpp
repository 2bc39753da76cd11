#include "platform/render/ParticleStore.h"

#include <bit>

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
  ages_.push_back(p.age);
  lifetimes_.push_back(p.lifetime);
  sizes_.push_back(p.size);
  positions_.push_back(p.position);
  velocities_.push_back(p.velocity);
  colors_.push_back(p.color);
  moved_.push_back(logged_);
}

void ParticleStore::Resize(std::size_t n) {
  ages_.resize(n);
  lifetimes_.resize(n);
  sizes_.resize(n);
  positions_.resize(n);
  velocities_.resize(n);
  colors_.resize(n);
  moved_.resize(n);
  if (n == 0) {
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

void ParticleStore::Keep(std::size_t from, std::size_t to) {
  ages_[to] = ages_[from];
  lifetimes_[to] = lifetimes_[from];
  sizes_[to] = sizes_[from];
  positions_[to] = positions_[from];
  velocities_[to] = velocities_[from];
  colors_[to] = colors_[from];
  moved_[to] = moved_[from];
}

void ParticleStore::Age(float step) {
  const std::size_t n = ages_.size();
  std::size_t i = 0;
  // Written as "not lived out" so a particle whose lifetime is not a number stays.
  for (; i < n; ++i) {
    ages_[i] += step;
    if (ages_[i] >= lifetimes_[i]) break;
  }
  if (i == n) return;
  std::size_t kept = i;
  for (++i; i < n; ++i) {
    ages_[i] += step;
    if (!(ages_[i] >= lifetimes_[i])) Keep(i, kept++);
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
    if (moved_[i] < logged_) MoveOne(i);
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
