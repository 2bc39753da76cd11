/*
 * Compares the sea's combined sine and cosine routine with the double-precision library functions.
 * Dense sweeps cover small to very large phases, and a second set of arguments crowds the points
 * where the reduction changes quadrant. Both feed the same worst-error helper, while exact zero
 * and NaN are checked directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "ocean/SinCos.h"

namespace {

// Largest difference from the double-precision sine and cosine of the same float.
struct Error {
  double sine = 0, cosine = 0;
};

Error Against(const std::vector<float>& arguments) {
  Error worst;
  for (float f : arguments) {
    float s, c;
    bm::SinCos(f, s, c);
    worst.sine = std::max(worst.sine, std::abs(s - std::sin(double(f))));
    worst.cosine = std::max(worst.cosine, std::abs(c - std::cos(double(f))));
  }
  return worst;
}

TEST(SinCos, WithinTwoTenMillionthsOverThePhasesTheSeaReaches) {
  struct Range {
    float from, to;
    int steps;
  };
  for (Range r :
       {Range{-4, 4, 100003}, Range{-1e3f, 1e3f, 200003}, Range{-1e5f, 1e5f, 200003}, Range{1e6f, 1.1e6f, 50021}}) {
    SCOPED_TRACE(testing::Message() << r.from << ".." << r.to);
    std::vector<float> arguments;
    // Dividing by steps - 1 makes the last sample land on the end of the range.
    for (int i = 0; i < r.steps; ++i) arguments.push_back(r.from + (r.to - r.from) * float(i) / float(r.steps - 1));
    const Error e = Against(arguments);
    EXPECT_LT(e.sine, 2e-7);
    EXPECT_LT(e.cosine, 2e-7);
  }
}

TEST(SinCos, QuadrantBoundariesAndSigns) {
  std::vector<float> arguments = {0.0f, -0.0f};
  for (int q = -9; q <= 9; ++q)
    for (float nudge : {-1e-3f, 0.0f, 1e-3f}) {
      // The nudges test both sides of each boundary, where a wrong quadrant would swap sine and
      // cosine or flip a sign.
      arguments.push_back(float(q * std::numbers::pi / 2) + nudge);  // quarter turns
      arguments.push_back(float(q * std::numbers::pi / 2 + std::numbers::pi / 4) +
                          nudge);  // where the reduction switches quadrant
    }
  const Error e = Against(arguments);
  EXPECT_LT(e.sine, 2e-7);
  EXPECT_LT(e.cosine, 2e-7);
  float s, c;
  bm::SinCos(0.0f, s, c);
  EXPECT_EQ(s, 0.0f);
  EXPECT_EQ(c, 1.0f);
}

TEST(SinCos, NotANumberStaysNotANumber) {
  float s, c;
  // Both outputs start uninitialised, so the routine has to write each of them even for NaN.
  bm::SinCos(std::nanf(""), s, c);
  EXPECT_TRUE(std::isnan(s));
  EXPECT_TRUE(std::isnan(c));
}

}  // namespace
