#include "ocean/WaveSum.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <vector>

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

constexpr std::size_t kLocalTerms = 8;

bool Counts(float k) { return std::isfinite(k) && k > 0; }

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

bool FlatSea(float worldScale) { return worldScale == 0 || !std::isfinite(worldScale); }

Vec3 PointOf(std::span<const WaveTerm> terms, float worldScale, Vec3 p) {
  const float X = p.x / worldScale;
  const float Z = p.z / worldScale;
  Vec3 D(0, 0, 0);
  for (const WaveTerm& w : terms) {
    const float f = w.k * (w.dx * X + w.dz * Z - w.phase);
    const float s = std::sin(f);
    const float c = std::cos(f);
    D.x += w.ax * s * w.gain;
    D.y += w.a * c;
    D.z += w.az * s * w.gain;
  }
  return Vec3(p.x + D.x, 25.0f * D.y, p.z + D.z);
}

}  // namespace

void WaveSurfacePoints(const WaveSet& sea, std::span<const Vec3> in, std::span<Vec3> out, float t) {
  assert(out.size() >= in.size() && "WaveSurfacePoints: output shorter than input");
  const std::size_t n = std::min(in.size(), out.size());
  if (FlatSea(sea.worldScale)) {
    for (std::size_t i = 0; i < n; ++i) out[i] = Vec3(in[i].x, 0, in[i].z);
    return;
  }
  // Ships ask for a handful of points per call, so the terms of a usual sea stay
  // on the stack; a longer wave list spills to the heap.
  std::array<WaveTerm, kLocalTerms> local;
  std::vector<WaveTerm> spilled;
  if (sea.waves.size() > kLocalTerms) spilled.resize(sea.waves.size());
  const std::span<WaveTerm> room = spilled.empty() ? std::span<WaveTerm>(local) : std::span<WaveTerm>(spilled);
  std::size_t count = 0;
  for (const Wave& w : sea.waves)
    if (const WaveTerm term = TermOf(w, sea.speedMultiplier, t); Counts(term.k)) room[count++] = term;
  const std::span<const WaveTerm> terms = room.first(count);
  for (std::size_t i = 0; i < n; ++i) out[i] = PointOf(terms, sea.worldScale, in[i]);
}

Vec3 WaveSurfacePoint(const WaveSet& sea, Vec3 worldPos, float t) {
  Vec3 out;
  WaveSurfacePoints(sea, std::span(&worldPos, 1), std::span(&out, 1), t);
  return out;
}

}  // namespace bm
