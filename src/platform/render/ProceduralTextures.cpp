// Generated pixels for the marker, clouds and ripples.
#include "platform/render/ProceduralTextures.h"

#include <stb_perlin.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/math/Math.h"

namespace bm {
namespace {

// Rounds to nearest instead of truncating, so 1.0 gives 255 and the midpoint 0.5 gives 127.5,
// stored as 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

// Needs edge0 and edge1 to differ, as their difference is the divisor.
float Smoothstep(float edge0, float edge1, float x) {
  const float t = Clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

}  // namespace

Pixels WaypointRingPixels(int size) {
  Pixels p{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
  const float texel = 1.0f / static_cast<float>(size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Centre-relative, 0.5 at the edge of the picture.
      const float u = (static_cast<float>(x) + 0.5f) * texel - 0.5f;
      const float v = (static_cast<float>(y) + 0.5f) * texel - 0.5f;
      const float r = std::sqrt(u * u + v * v);
      // Measured in texels, so the ring's rims fade over 1.5 texels whatever the picture's size.
      const float edge = 1.5f * texel;
      // The first factor rises at the inner rim and the second falls at the outer one. Their
      // product is 1 only for r from 0.385 to 0.455, about 18 texels at size 256.
      float a = Smoothstep(0.385f - edge, 0.385f, r) * (1.0f - Smoothstep(0.455f, 0.455f + edge, r));
      // A pointer above the ring shows which way the marker is turned.
      const float pointer = (v > 0.455f && v < 0.495f && std::abs(u) < (0.495f - v) * 1.4f) ? 1.0f : 0.0f;
      // The pointer's base, 0.056 to either side, sits on the ring's outer rim and its tip stops
      // at 0.495, short of the border.
      a = std::max(a, pointer);
      std::uint8_t* px = &p.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
      // White even where alpha is 0, so filtering across the rim blends in no dark colour.
      px[0] = px[1] = px[2] = 255;
      px[3] = ToByte(a);
    }
  }
  return p;
}

Pixels CloudNoisePixels(int size) {
  Pixels p{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
  // Octave frequencies per tile; each wraps at its own frequency, so every
  // channel tiles with the texture.
  constexpr int kFrequency[4] = {4, 8, 16, 32};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      for (int c = 0; c < 4; ++c) {
        const float f = static_cast<float>(kFrequency[c]);
        // x / size * f runs from 0 up to just under f, where the noise wraps. stb_perlin needs
        // wraps that are powers of two. The third coordinate gives each channel its own slice, so
        // the octaves don't repeat one another.
        const float n = stb_perlin_noise3(static_cast<float>(x) / size * f, static_cast<float>(y) / size * f,
                                          static_cast<float>(c) * 7.31f, kFrequency[c], kFrequency[c], 0);
        // The 0.75 gain adds contrast: n = 0.4 gives 0.8, stored as 204, and anything beyond about
        // ±0.67 clips.
        p.rgba[(static_cast<std::size_t>(y) * size + x) * 4 + c] = ToByte(0.5f + 0.75f * n);
      }
    }
  }
  return p;
}

Pixels StarFieldPixels(int size) {
  Pixels p{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4, 0)};
  // A fixed seed, so the sky is the same on each run.
  std::mt19937 random(7177u);
  std::uniform_int_distribution<int> texel(0, size - 1);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  // One star per 180 texels: 1456 at size 512. Two may land on the same texel, where the later one
  // replaces the earlier.
  const int count = size * size / 180;
  for (int i = 0; i < count; ++i) {
    std::uint8_t* px = &p.rgba[(static_cast<std::size_t>(texel(random)) * size + texel(random)) * 4];
    // Many faint stars, a few bright ones.
    const float magnitude = unit(random);
    // Cubing favours faint stars: a magnitude of 0.5 gives 0.256, stored as 65, and the faintest
    // is 38.
    px[0] = ToByte(0.15f + 0.85f * magnitude * magnitude * magnitude);
    px[1] = ToByte(unit(random));
    px[3] = 255;
  }
  return p;
}

Pixels RippleSlopePixels(int size) {
  // Waves with whole numbers of crests per tile keep the field seamless.
  struct Ripple { float kx, kz, amplitude, phase; };
  std::mt19937 random(20240611u);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::vector<Ripple> ripples;
  for (int i = 0; i < 40; ++i) {
    const float wavenumber = 2.0f + static_cast<float>(i) * 0.55f;  // crests per tile
    const float angle = (unit(random) - 0.5f) * 2.4f + 0.3f;           // spread about the wind
    // Rounding to whole crests changes both direction and length, so k is measured again from the
    // rounded pair.
    const int kx = static_cast<int>(std::lround(std::cos(angle) * wavenumber));
    const int kz = static_cast<int>(std::lround(std::sin(angle) * wavenumber));
    // A wave without crests would have k = 0 and an infinite amplitude. Wavenumbers starting at 2
    // don't round to that, but smaller ones could.
    if (kx == 0 && kz == 0) continue;
    const float k = std::sqrt(static_cast<float>(kx * kx + kz * kz));
    // Height falls as k^-1.6 but slope only as k^-0.6: ten times the crests means about a 40th of
    // the height, yet a quarter of the slope.
    ripples.push_back({static_cast<float>(kx), static_cast<float>(kz), 1.0f / std::pow(k, 1.6f), unit(random) * 2 * kPi});
  }
  Pixels p{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
  std::vector<float> sx(static_cast<std::size_t>(size) * size), sz(sx.size()), h(sx.size());
  // Starts above zero because it becomes a divisor.
  float largest = 1e-6f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float u = static_cast<float>(x) / size, v = static_cast<float>(y) / size;
      float dx = 0, dz = 0, height = 0;
      for (const Ripple& r : ripples) {
        const float phase = 2 * kPi * (r.kx * u + r.kz * v) + r.phase;
        height += r.amplitude * std::sin(phase);
        // The exact derivative of the sine above, per tile rather than per texel, so it doesn't
        // depend on size.
        const float slope = r.amplitude * std::cos(phase) * 2 * kPi;
        dx += slope * r.kx;
        dz += slope * r.kz;
      }
      const std::size_t i = static_cast<std::size_t>(y) * size + x;
      sx[i] = dx;
      sz[i] = dz;
      h[i] = height;
      // One maximum for both axes keeps the direction of each slope when they are scaled.
      largest = std::max({largest, std::abs(dx), std::abs(dz)});
    }
  }
  // The larger of highest crest and deepest trough, so height 0 stays at 0.5. The size must be at
  // least 1, since an empty h has no element to read.
  const float heightRange = std::max(*std::max_element(h.begin(), h.end()), -*std::min_element(h.begin(), h.end()));
  for (std::size_t i = 0; i < sx.size(); ++i) {
    // Slopes are stored relative to the steepest in the tile, so their absolute scale is not kept.
    p.rgba[i * 4 + 0] = ToByte(0.5f + 0.5f * sx[i] / largest);
    p.rgba[i * 4 + 1] = ToByte(0.5f + 0.5f * sz[i] / largest);
    p.rgba[i * 4 + 2] = ToByte(0.5f + 0.5f * h[i] / std::max(heightRange, 1e-6f));
    p.rgba[i * 4 + 3] = 255;
  }
  return p;
}

}  // namespace bm
