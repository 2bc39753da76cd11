/*
 * Checks how a gradient turns a time into a colour with alpha, and how it is read from JSON.
 * Colour and alpha have separate keys, each interpolated on its own and held at the end values
 * outside them. The reading tests pass JSON through the field reader into a small struct, then
 * evaluate the gradient it holds.
 */
#include <gtest/gtest.h>

#include "platform/core/Fields.h"
#include "platform/core/Gradient.h"

namespace bm {
namespace {

void ExpectColor(Vec4 actual, Vec4 expected, const char* where) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << where << " component " << i;
}

TEST(GradientTest, EvaluatesAtKeysBetweenThemAndBeyondThem) {
  // Authored out of order: keys are sorted by time.
  const Gradient g({{1, Vec3(0, 0, 1)}, {0, Vec3(1, 0, 0)}, {0.5f, Vec3(0, 1, 0)}},
                   {{0.2f, 0}, {0.6f, 1}});
  struct Case {
    float t;
    Vec4 expected;
    const char* where;
  };
  // Alpha runs from 0 at 0.2 to 1 at 0.6, so at 0.5 it is 0.3 / 0.4 = 0.75 while the colour sits
  // exactly on its green key. At 0.8 the colour is 0.6 of the way from green to blue.
  const Case cases[] = {
      {0, {1, 0, 0, 0}, "first key"},
      {0.5f, {0, 1, 0, 0.75f}, "middle key"},
      {1, {0, 0, 1, 1}, "last key"},
      {0.25f, {0.5f, 0.5f, 0, 0.125f}, "between"},
      {0.8f, {0, 0.4f, 0.6f, 1}, "between"},
      {0.1f, {0.8f, 0.2f, 0, 0}, "alpha held before its first key"},
      {-3, {1, 0, 0, 0}, "before 0"},
      {7, {0, 0, 1, 1}, "after 1"},
  };
  for (const Case& c : cases) ExpectColor(g.Evaluate(c.t), c.expected, c.where);
}

TEST(GradientTest, MissingKeysMeanWhiteAndOpaque) {
  ExpectColor(Gradient().Evaluate(0.3f), Vec4(1), "no keys");
  ExpectColor(Gradient({}, {{0, 1}, {1, 0}}).Evaluate(0.25f), Vec4(1, 1, 1, 0.75f), "alpha only");
  ExpectColor(Gradient::Constant(Vec4(0.2f, 0.3f, 0.4f, 0.5f)).Evaluate(0.9f), Vec4(0.2f, 0.3f, 0.4f, 0.5f), "constant");
}

// A stand-alone component for the reader: it offers its gradient under the JSON key "color", and
// that key reappears in error messages.
struct Sea {
  Gradient color;
  template <class V>
  void VisitFields(V& v) {
    v("color", color);
  }
};

TEST(GradientTest, IsAuthoredAsColourAndAlphaKeysAndMalformedOnesAreNamed) {
  ReadContext ctx;
  ctx.site = {"assets/Ocean.json", "Ocean", "OceanSurface"};
  Sea sea;
  // A colour key is time, red, green, blue. Half-way between the two keys gives 0, 0.2, 0.4, and
  // the single alpha key holds for all times.
  ReadFields(Json::parse(R"({"color": {"colorKeys": [[0, 0, 0, 0.2], [1, 0, 0.4, 0.6]], "alphaKeys": [[0, 1]]}})"),
             sea, ctx);
  EXPECT_TRUE(ctx.errors.empty());
  ExpectColor(sea.color.Evaluate(0.5f), Vec4(0, 0.2f, 0.4f, 1), "authored");

  // In turn: a bare array instead of an object, a colour key one number short, text where an alpha
  // belongs, and an unknown key. Each must give exactly one error and leave the gradient set
  // beforehand.
  for (const char* bad : {R"({"color": [[0, 1, 1, 1]]})", R"({"color": {"colorKeys": [[0, 1, 1]]}})",
                          R"({"color": {"alphaKeys": [[0, "x"]]}})", R"({"color": {"colours": []}})"}) {
    ReadContext badCtx;
    badCtx.site = ctx.site;
    Sea kept;
    kept.color = Gradient::Constant(Vec4(0.5f));
    ReadFields(Json::parse(bad), kept, badCtx);
    ASSERT_EQ(badCtx.errors.size(), 1u) << bad;
    EXPECT_NE(badCtx.errors[0].find("assets/Ocean.json: Ocean: OceanSurface.color: expected a gradient"),
              std::string::npos)
        << badCtx.errors[0];
    ExpectColor(kept.color.Evaluate(0), Vec4(0.5f), "a malformed value leaves the default");
  }
}

}  // namespace
}  // namespace bm
