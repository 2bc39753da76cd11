#pragma once
// Sine and cosine of one float together, inline and branch-free, for the wave
// sum's inner loop. The argument is reduced to [-pi/4, pi/4] in double precision
// (exact enough for any phase the sea reaches), then two minimax polynomials of
// single precision give sin and cos within 2e-7 of the exact values (measured
// 9e-8 up to |f| = 1e6; the C library's sinf and cosf: 3e-8). Phases beyond
// 2^50 are not supported.
#include <bit>
#include <cstdint>

namespace bm {

inline void SinCos(float f, float& sine, float& cosine) {
  constexpr double kTwoOverPi = 0.63661977236758134308;
  constexpr double kPiOverTwo = 1.57079632679489661923;
  // Adding and removing 1.5 * 2^52 rounds to the nearest integer (in the default
  // rounding mode) and leaves that integer in the low bits of the sum.
  constexpr double kRound = 6755399441055744.0;
  const double shifted = double(f) * kTwoOverPi + kRound;
  const double n = shifted - kRound;
  const auto quadrant = static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(shifted)) & 3u;
  const float x = static_cast<float>(double(f) - n * kPiOverTwo);
  const float z = x * x;
  const float s = x + x * z * (-1.6666654611e-1f + z * (8.3321608736e-3f + z * -1.9515295891e-4f));
  const float c =
      1.0f - 0.5f * z + z * z * (4.166664568298827e-2f + z * (-1.388731625493765e-3f + z * 2.443315711809948e-5f));
  // Quadrant q turns (s, c) by q quarter turns: (s, c), (c, -s), (-s, -c), (-c, s).
  const bool swap = quadrant & 1u;
  const float sinBase = swap ? c : s;
  const float cosBase = swap ? s : c;
  sine = (quadrant & 2u) ? -sinBase : sinBase;
  cosine = ((quadrant + 1u) & 2u) ? -cosBase : cosBase;
}

}  // namespace bm
