#pragma once
// A particle system's own random stream. Each system seeds it once from the
// game's seeded generator, so runs repeat with the same seed, and the number of
// particles an effect happens to draw never shifts the game's own random draws.
#include <cstdint>

namespace bm {

struct ParticleRandom {
  std::uint32_t state = 0x9E3779B9u;

  void Seed(std::uint32_t seed) { state = seed ? seed : 0x9E3779B9u; }
  // [0, 1], both ends included (xorshift32).
  float Value() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * Value(); }
};

}  // namespace bm
