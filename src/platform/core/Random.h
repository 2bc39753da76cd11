#pragma once
// The game's one seeded random generator (--seed N makes runs repeatable).
#include <cstdint>

namespace bm::Random {

void Seed(std::uint32_t seed);
// Integer in [minInclusive, maxExclusive); returns min when the range is empty.
int Range(int minInclusive, int maxExclusive);
// Real in [min, max], both ends included.
float Range(float minInclusive, float maxInclusive);
float Value();  // [0, 1]

// A seed for a generator of the picture's own (particle looks, flicker), from a
// stream apart from the game's: the same --seed gives the same looks, and drawing
// never moves the game's stream.
std::uint32_t LookSeed();

}  // namespace bm::Random
