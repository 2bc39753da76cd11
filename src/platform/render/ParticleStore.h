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
  int size() const { return static_cast<int>(ages_.size()); }
  bool empty() const { return ages_.empty(); }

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
  // After Settle: the fields of particle i.
  Particle At(int i) const;
  Vec3 position(int i) const { return positions_[i]; }
  float age(int i) const { return ages_[i]; }
  float lifetime(int i) const { return lifetimes_[i]; }
  float startSize(int i) const { return sizes_[i]; }
  Vec4 startColor(int i) const { return colors_[i]; }

 private:
  // Equal motion steps in a row, ending after step `end` of the log.
  struct MotionRun {
    float step;
    Vec3 dv, drift;
    std::uint32_t end;
  };
  void MoveOne(std::size_t i);
  void Keep(std::size_t from, std::size_t to);
  void Resize(std::size_t n);

  std::vector<float> ages_, lifetimes_, sizes_;
  std::vector<Vec3> positions_, velocities_;
  std::vector<Vec4> colors_;
  std::vector<std::uint32_t> moved_;  // motion steps of the log each particle has taken

  std::vector<MotionRun> log_;
  std::uint32_t logged_ = 0;  // motion steps in the log
};

}  // namespace bm
