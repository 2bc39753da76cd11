#include "ocean/WaveSum.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <vector>

#include "ocean/SinCos.h"

namespace bm {
namespace {

// What one wave contributes, with everything that does not depend on the point
// worked out once: f = k * (dx * X + dz * Z - phase).
struct WaveTerm {
  float k;
  float dx, dz;  // normalised direction
  float phase;   // c * speedMultiplier * t
  float a;       // steepness / k: the vertical amplitude
  float ax, az;  // a * dx, a * dz
  float gain;    // waveUpSize
};

// Points are evaluated in blocks of this many, structure-of-arrays, so the inner
// loops are straight-line arithmetic the compiler can run several lanes at once.
constexpr std::size_t kBlock = 8;
// Wave lists up to this length keep their terms on the stack.
constexpr std::size_t kLocalTerms = 8;

bool Counts(float k) { return std::isfinite(k) && k > 0; }
bool FlatSea(float worldScale) { return worldScale == 0 || !std::isfinite(worldScale); }

WaveTerm TermOf(const Wave& w, float speedMultiplier, float t) {
  WaveTerm term;
  term.k = 6.28f / w.waveLength;
  const float c = std::sqrt(9.8f / term.k);
  const float length = std::sqrt(w.dir.x * w.dir.x + w.dir.y * w.dir.y);
  term.dx = length > 0 ? w.dir.x / length : 0.0f;
  term.dz = length > 0 ? w.dir.y / length : 0.0f;
  term.phase = c * speedMultiplier * t;
  term.a = w.steepness / term.k;
  term.ax = term.a * term.dx;
  term.az = term.a * term.dz;
  term.gain = w.waveUpSize;
  return term;
}

// Surface points of up to kBlock points. Unused lanes repeat the last point, so
// every lane computes on ordinary values.
void Block(std::span<const WaveTerm> terms, float worldScale, std::span<const Vec3> in, std::span<Vec3> out) {
  std::array<float, kBlock> X, Z, Dx{}, Dy{}, Dz{};
  for (std::size_t i = 0; i < kBlock; ++i) {
    const Vec3& p = in[std::min(i, in.size() - 1)];
    X[i] = p.x / worldScale;
    Z[i] = p.z / worldScale;
  }
  for (const WaveTerm& w : terms) {
    for (std::size_t i = 0; i < kBlock; ++i) {
      const float f = w.k * (w.dx * X[i] + w.dz * Z[i] - w.phase);
      float s, c;
      SinCos(f, s, c);
      Dx[i] += w.ax * s * w.gain;
      Dy[i] += w.a * c;
      Dz[i] += w.az * s * w.gain;
    }
  }
  for (std::size_t i = 0; i < in.size(); ++i) out[i] = Vec3(in[i].x + Dx[i], 25.0f * Dy[i], in[i].z + Dz[i]);
}

}  // namespace

void WaveSurfacePoints(const WaveSet& sea, std::span<const Vec3> in, std::span<Vec3> out, float t) {
  assert(out.size() >= in.size() && "WaveSurfacePoints: output shorter than input");
  const std::size_t n = std::min(in.size(), out.size());
  if (FlatSea(sea.worldScale)) {
    for (std::size_t i = 0; i < n; ++i) out[i] = Vec3(in[i].x, 0, in[i].z);
    return;
  }
  std::array<WaveTerm, kLocalTerms> local;
  std::vector<WaveTerm> spilled;
  if (sea.waves.size() > kLocalTerms) spilled.resize(sea.waves.size());
  const std::span<WaveTerm> room = spilled.empty() ? std::span<WaveTerm>(local) : std::span<WaveTerm>(spilled);
  std::size_t count = 0;
  for (const Wave& w : sea.waves)
    if (const WaveTerm term = TermOf(w, sea.speedMultiplier, t); Counts(term.k)) room[count++] = term;
  const std::span<const WaveTerm> terms = room.first(count);
  for (std::size_t first = 0; first < n; first += kBlock) {
    const std::size_t size = std::min(kBlock, n - first);
    Block(terms, sea.worldScale, in.subspan(first, size), out.subspan(first, size));
  }
}

Vec3 WaveSurfacePoint(const WaveSet& sea, Vec3 worldPos, float t) {
  Vec3 out;
  WaveSurfacePoints(sea, std::span(&worldPos, 1), std::span(&out, 1), t);
  return out;
}

}  // namespace bm
