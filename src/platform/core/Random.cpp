#include "platform/core/Random.h"

#include <random>

namespace bm::Random {
namespace {
std::mt19937& Generator() {
  static std::mt19937 generator(std::random_device{}());
  return generator;
}
// What only changes the picture draws here, so drawing or not drawing leaves the
// game's own stream where it was; seeded with it.
std::mt19937& LookGenerator() {
  static std::mt19937 generator(std::random_device{}());
  return generator;
}
}  // namespace

void Seed(std::uint32_t seed) {
  Generator().seed(seed);
  LookGenerator().seed(seed ^ 0x9E3779B9u);
}

std::uint32_t LookSeed() { return static_cast<std::uint32_t>(LookGenerator()() | 1u); }

int Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Generator());
}

float Range(float minInclusive, float maxInclusive) {
  if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
  // Draw from 24-bit steps of [0, 1] so both ends can come up.
  float u = static_cast<float>(Generator()() & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
  return minInclusive + (maxInclusive - minInclusive) * u;
}

float Value() { return Range(0.0f, 1.0f); }

}  // namespace bm::Random
