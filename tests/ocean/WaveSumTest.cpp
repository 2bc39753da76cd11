/*
 * Pins down the wave sum that gives the displaced surface point for a base position and a time.
 * Expected values come from closed forms, from a double-precision version of the formula and from
 * a plain float version using the C library, each suited to a different range. Other tests compare
 * the function with itself under changes that should not matter, such as a longer direction vector
 * or a batch call. The rest cover empty, degenerate and unusable settings, where the result must
 * stay finite and fall back towards a flat sea.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ocean/WaveSum.h"

namespace {

using bm::Vec2;
using bm::Vec3;
using bm::Wave;
using bm::WaveSet;

// A three-wave sea like the calm presets, with a faster clock so time matters.
WaveSet ChoppySea(float worldScale = -900) {
  return WaveSet{
      {Wave{{1, 0}, 1, 0.2f, 40}, Wave{{-1, -2}, 1, 0.2f, 40}, Wave{{1, -1}, 0.15f, 1, 0.5f}}, worldScale, 0.05f};
}

// The sum worked out in double precision, independently of the game's code.
Vec3 Oracle(const WaveSet& sea, Vec3 p, double t) {
  // Only the phase uses the scaled position; the displacement is added to the unscaled one. Both
  // directions and lengths are divided by without a check, so this takes only waves with a real
  // direction and a non-zero length.
  const double X = p.x / double(sea.worldScale), Z = p.z / double(sea.worldScale);
  double dx = 0, dy = 0, dz = 0;
  for (const Wave& w : sea.waves) {
    // 6.28 and 9.8 are used as they stand, not a finer 2 pi or gravity, because the difference
    // would grow with the phase and break the tolerances.
    const double k = 6.28 / w.waveLength, c = std::sqrt(9.8 / k);
    const double len = std::hypot(double(w.dir.x), double(w.dir.y));
    const double ux = w.dir.x / len, uz = w.dir.y / len;
    const double f = k * (ux * X + uz * Z - c * sea.speedMultiplier * t), a = w.steepness / k;
    // waveUpSize scales the sideways shift only; the height gets the fixed factor 25 at the end.
    // For steepness 1, length 0.2 and gain 40, a is 1 / 31.4, so the wave moves a point up to 1.27
    // sideways and 0.80 up or down.
    dx += a * ux * std::sin(f) * w.waveUpSize;
    dy += a * std::cos(f);
    dz += a * uz * std::sin(f) * w.waveUpSize;
  }
  return Vec3(float(p.x + dx), float(25 * dy), float(p.z + dz));
}

TEST(WaveSum, SingleWaveAtTheOriginHasTheClosedFormHeight) {
  // At the origin and t = 0 the phase is 0, so the cosine is 1 and the height is 25 x a with a =
  // 0.2 / 6.28. The sine is exactly 0, hence the exact checks on x and z.
  const WaveSet sea{{Wave{{1, 0}, 1, 0.2f, 40}}, -900, 0.5f};
  const Vec3 p = bm::WaveSurfacePoint(sea, Vec3(0, 12, 0), 0);
  EXPECT_NEAR(p.y, 25 / 31.4, 1e-6);  // about 0.796; the input height plays no part
  EXPECT_EQ(p.x, 0.0f);
  EXPECT_EQ(p.z, 0.0f);
}

TEST(WaveSum, MatchesADoublePrecisionOracle) {
  const WaveSet sea = ChoppySea();
  struct Case {
    Vec3 p;
    float t;
  };
  const std::vector<Case> cases = {
      {{0, 0, 0}, 0}, {{37.5f, 0, -12}, 3}, {{-250, 4, 180}, 61.25f}, {{90, 0, 300}, 600}, {{-5, 0, -5}, 1e-3f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "p=(" << c.p.x << "," << c.p.z << ") t=" << c.t);
    const Vec3 got = bm::WaveSurfacePoint(sea, c.p, c.t), want = Oracle(sea, c.p, c.t);
    // Single-precision phase: a few tenths of a millimetre near the origin.
    EXPECT_NEAR(got.x, want.x, 1e-3);
    // At t = 600 the first wave's phase is near -529, where neighbouring floats lie about 6e-5
    // apart, so 1e-3 leaves room for that rounding.
    EXPECT_NEAR(got.y, want.y, 1e-3);
    EXPECT_NEAR(got.z, want.z, 1e-3);
  }
}

TEST(WaveSum, EmptyInputs) {
  const std::vector<Vec3> none;
  std::vector<Vec3> out;
  bm::WaveSurfacePoints(ChoppySea(), none, out, 5);  // nothing to do, nothing written
  EXPECT_TRUE(out.empty());

  const WaveSet calm{{}, -900, 0.05f};
  for (Vec3 p : {Vec3(0, 0, 0), Vec3(12.5f, -3, -800), Vec3(-1e4f, 7, 1e4f)}) {
    const Vec3 q = bm::WaveSurfacePoint(calm, p, 42);
    // The result starts from height 0, not from the height passed in.
    EXPECT_EQ(q, Vec3(p.x, 0, p.z));
  }
}

TEST(WaveSum, NegativeWorldScaleMirrorsThePatternAroundTheSameBase) {
  const WaveSet negative = ChoppySea(-900), positive = ChoppySea(900);
  for (Vec3 p : {Vec3(10, 0, 20), Vec3(-333, 0, 71), Vec3(0.5f, 0, -0.25f)}) {
    // p / -900 and -p / 900 are the same float, so the phases match bit for bit and the heights
    // can be compared exactly. The sideways shifts are added to opposite bases and round
    // differently, hence the tolerance.
    const Vec3 here = bm::WaveSurfacePoint(negative, p, 7);
    const Vec3 mirrored = bm::WaveSurfacePoint(positive, -p, 7);
    EXPECT_EQ(here.y, mirrored.y);
    EXPECT_NEAR(here.x - p.x, mirrored.x + p.x, 1e-4);  // the same displacement on each base
    EXPECT_NEAR(here.z - p.z, mirrored.z + p.z, 1e-4);
  }
  // Not trivially symmetric: the sign of the scale does change the sea at a point.
  EXPECT_NE(bm::WaveSurfacePoint(negative, Vec3(10, 0, 20), 7).y, bm::WaveSurfacePoint(positive, Vec3(10, 0, 20), 7).y);
}

TEST(WaveSum, OneSecondLaterEachWaveHasMovedOnByItsPhaseSpeed) {
  const WaveSet sea{{Wave{{1, 0}, 1, 0.2f, 40}}, -900, 0.05f};
  const Vec3 p(0, 0, 0);
  // Equal inputs give equal output, so the change checked below comes from the time argument and
  // not from state kept between calls.
  EXPECT_EQ(bm::WaveSurfacePoint(sea, p, 3), bm::WaveSurfacePoint(sea, p, 3));

  const double k = 6.28 / 0.2, c = std::sqrt(9.8 / k), a = 1 / k;
  // About 0.877 radians, which puts the surface near 0.51 high and shifted by about -0.98 in x.
  const double shift = k * c * 0.05 * 1.0;  // phase gained in one second
  const Vec3 later = bm::WaveSurfacePoint(sea, p, 1);
  EXPECT_NEAR(later.y, 25 * a * std::cos(-shift), 1e-5);
  EXPECT_NEAR(later.x, a * std::sin(-shift) * 40, 1e-5);
  EXPECT_EQ(later.z, 0.0f);
}

TEST(WaveSum, DirectionLengthDoesNotMatter) {
  WaveSet unit{{Wave{{1, 0}, 1, 0.5f, 40}, Wave{{0, -1}, 0.3f, 1.25f, 2}}, -200, 0.05f};
  WaveSet longer = unit;
  // The factors 2 and 0.25 are powers of two along an axis, so normalising is exact and the
  // results can be compared with EXPECT_EQ.
  longer.waves[0].dir = Vec2(2, 0);
  longer.waves[1].dir = Vec2(0, -0.25f);
  for (Vec3 p : {Vec3(0, 0, 0), Vec3(140, 0, -60), Vec3(-9, 0, 2000)})
    EXPECT_EQ(bm::WaveSurfacePoint(unit, p, 12.5f), bm::WaveSurfacePoint(longer, p, 12.5f));
}

TEST(WaveSum, BatchGivesTheSinglePointResults) {
  const WaveSet sea = ChoppySea();
  std::vector<Vec3> in;
  // An odd count, so work done in even-sized groups would leave a remainder to handle.
  for (int i = 0; i < 57; ++i) in.emplace_back(-1500 + 53.7f * i, float(i % 5), 900 - 31.1f * i);
  std::vector<Vec3> out(in.size());
  bm::WaveSurfacePoints(sea, in, out, 321.5f);
  for (std::size_t i = 0; i < in.size(); ++i) EXPECT_EQ(out[i], bm::WaveSurfacePoint(sea, in[i], 321.5f)) << i;
}

TEST(WaveSum, WavesWithoutAUsableLengthContributeNothing) {
  const WaveSet sea = ChoppySea();
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  // 1e-40 is positive and finite, yet 6.28 / 1e-40 overflows a float, so checking the sign of the
  // length is not enough.
  for (float length : {0.0f, -0.0f, -1.0f, inf, nan, 1e-40f}) {
    SCOPED_TRACE(length);
    WaveSet broken = sea;
    // Placed between good waves, so skipping it must not drop or shift the ones after it.
    broken.waves.insert(broken.waves.begin() + 1, Wave{{1, 1}, 1, length, 40});
    for (Vec3 p : {Vec3(0, 0, 0), Vec3(55, 0, -20)})
      EXPECT_EQ(bm::WaveSurfacePoint(broken, p, 9), bm::WaveSurfacePoint(sea, p, 9));
  }
  const Vec3 lone = bm::WaveSurfacePoint(WaveSet{{Wave{}}, -900, 0.05f}, Vec3(3, 0, 4), 1);
  EXPECT_EQ(lone, Vec3(3, 0, 4));  // a default wave is silent
}

TEST(WaveSum, DegenerateSettingsStayFinite) {
  const WaveSet flat{ChoppySea().waves, 0, 0.05f};  // no scale: a flat sea
  EXPECT_EQ(bm::WaveSurfacePoint(flat, Vec3(3, 1, 4), 2), Vec3(3, 0, 4));

  // A wave without a direction only heaves.
  const WaveSet still{{Wave{{0, 0}, 1, 0.2f, 40}}, -900, 0.05f};
  // With no direction the phase depends on time alone: at t = 2 it is about -1.75, which the
  // formula turns into a height near -0.15.
  const Vec3 p = bm::WaveSurfacePoint(still, Vec3(3, 0, 4), 2);
  EXPECT_EQ(p.x, 3.0f);
  EXPECT_EQ(p.z, 4.0f);
  EXPECT_TRUE(std::isfinite(p.y));
  EXPECT_NE(p.y, 0.0f);
}

}  // namespace

namespace {

// The sum written plainly in floats with the C library's sine and cosine.
bm::Vec3 LibmReference(const bm::WaveSet& sea, bm::Vec3 p, float t) {
  // Stays in floats on purpose: after three hours the phase is near 9500 radians, where floats lie
  // about 0.001 apart. A double-precision result would differ by more than the 1e-5 allowed below,
  // while this one shares the rounding.
  const float X = p.x / sea.worldScale, Z = p.z / sea.worldScale;
  bm::Vec3 D(0, 0, 0);
  for (const bm::Wave& w : sea.waves) {
    const float k = 6.28f / w.waveLength, c = std::sqrt(9.8f / k);
    const bm::Vec2 d = w.dir / std::sqrt(w.dir.x * w.dir.x + w.dir.y * w.dir.y);
    const float f = k * (d.x * X + d.y * Z - c * sea.speedMultiplier * t), a = w.steepness / k;
    D.x += a * d.x * std::sin(f) * w.waveUpSize;
    D.y += a * std::cos(f);
    D.z += a * d.y * std::sin(f) * w.waveUpSize;
  }
  return bm::Vec3(p.x + D.x, 25 * D.y, p.z + D.z);
}

TEST(WaveSum, AgreesWithTheLibmFormulaFarOutAndLateIn) {
  const bm::WaveSet storm{
      {bm::Wave{{1, 0}, 1.5f, 1, 40}, bm::Wave{{-1, -2}, 1.5f, 0.5f, 40}, bm::Wave{{1, -1}, 0.3f, 2.5f, 0.5f}},
      -200,
      0.05f};
  for (const bm::WaveSet& sea : {ChoppySea(), storm}) {
    float heave = 0, sway = 0;  // largest possible vertical and horizontal displacement
    for (const bm::Wave& w : sea.waves) {
      // Steepness x length / 6.28 is each wave's amplitude a, and the sum is reached when all
      // crests coincide. For the storm this gives about 11.9 vertically and 14.4 sideways, so the
      // tolerance below is about 1.4e-4.
      heave += 25 * w.steepness * w.waveLength / 6.28f;
      sway += w.steepness * w.waveLength / 6.28f * w.waveUpSize;
    }
    const float amplitude = std::max(heave, sway);
    std::vector<bm::Vec3> in;
    for (int i = 0; i < 400; ++i) in.emplace_back(-20000 + 100.3f * i, 0, 15000 - 77.7f * i);
    std::vector<bm::Vec3> out(in.size());
    for (float t : {0.0f, 59.9f, 3600.0f, 3 * 3600.0f}) {
      bm::WaveSurfacePoints(sea, in, out, t);
      for (std::size_t i = 0; i < in.size(); ++i) {
        const bm::Vec3 want = LibmReference(sea, in[i], t);
        ASSERT_NEAR(out[i].y, want.y, 1e-5 * amplitude) << "t=" << t << " i=" << i;
        // x and z also carry the rounding of the sum onto a base far from the origin.
        const auto ulp = [](float v) { return std::nextafter(std::abs(v), INFINITY) - std::abs(v); };
        // Near x = 20000 neighbouring floats are about 0.002 apart, far more than 1.4e-4, so
        // without the ulp term a single rounding step would fail. The height has no such base and
        // needs no allowance.
        ASSERT_NEAR(out[i].x, want.x, 1e-5 * amplitude + ulp(want.x)) << "t=" << t << " i=" << i;
        ASSERT_NEAR(out[i].z, want.z, 1e-5 * amplitude + ulp(want.z)) << "t=" << t << " i=" << i;
      }
    }
  }
}

}  // namespace
