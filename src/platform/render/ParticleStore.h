#pragma once
// The live particles of one system, one array per field. Ages and lifetimes are
// kept up to date every step, since how many particles live is part of the game's
// state; where they are is worked out only when someone looks (the renderer, a
// test), by replaying the logged motion steps each particle has not taken yet, in
// the same order and with the same numbers as if it had taken them one by one. A
// run that never draws never moves a particle; a drawn one moves each particle
// once per frame, as before.
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"

namespace bm {

struct Particle {
  Vec3 position{0};  // in the system's simulation space
  Vec3 velocity{0};
  float age = 0;       // seconds
  float lifetime = 1;  // seconds
  float size = 1;      // start size, metres
  Vec4 color{1};       // start colour
};

class ParticleStore {
 public:
  int size() const { return alive_; }
  bool empty() const { return alive_ == 0; }

  // A new particle; it takes the motion steps logged from now on.
  void Add(const Particle& p);
  void Clear();

  // One step of motion for every live particle: the velocity gains `dv`, then the
  // position moves by (velocity + drift) · step.
  void Move(float step, Vec3 dv, Vec3 drift);
  // Every particle ages by `step`; those that reached their lifetime go, the rest
  // keep their order.
  void Age(float step);

  // Brings every position and velocity up to date.
  void Settle();
  // Particles are read by slot, oldest first; a slot may hold one that is gone.
  int slots() const { return static_cast<int>(ages_.size()); }
  bool live(int slot) const { return live_[slot] != 0; }
  // After Settle: the fields of the particle in a live slot.
  Particle At(int slot) const;
  Vec3 position(int slot) const { return positions_[slot]; }
  float age(int slot) const { return ages_[slot]; }
  float lifetime(int slot) const { return lifetimes_[slot]; }
  float startSize(int slot) const { return sizes_[slot]; }
  Vec4 startColor(int slot) const { return colors_[slot]; }

 private:
  // Equal motion steps in a row, ending after step `end` of the log.
  struct MotionRun {
    float step;
    Vec3 dv, drift;
    std::uint32_t end;
  };
  void MoveOne(std::size_t i);
  void Compact();
  void Resize(std::size_t n);

  // A particle that lived out leaves its slot empty; the slots are closed up once
  // as many are empty as are used, so a death costs no move of the others. A used
  // slot holds all bits set, an empty one zero, the width of an age so the ageing
  // loop works on whole vectors.
  static constexpr std::int32_t kLive = -1;
  std::vector<std::int32_t> live_;
  std::vector<float> ages_, lifetimes_, sizes_;
  std::vector<Vec3> positions_, velocities_;
  std::vector<Vec4> colors_;
  std::vector<std::uint32_t> moved_;  // motion steps of the log each particle has taken
  int alive_ = 0;

  std::vector<MotionRun> log_;
  std::uint32_t logged_ = 0;  // motion steps in the log
};

}  // namespace bm
