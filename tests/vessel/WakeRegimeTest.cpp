#include <gtest/gtest.h>

#include <vector>

#include "vessel/WakeRegime.h"

using namespace bm;

namespace {

// What a run of frames at the given speeds applies, regime by regime.
std::vector<WakeRegime> Applied(WakeRegimeState& state, const std::vector<float>& speeds, bool anchored = false) {
  std::vector<WakeRegime> out;
  for (float s : speeds) {
    const AppliedRegimes a = state.Step(s, anchored);
    for (std::size_t i = 0; i < a.count; ++i) out.push_back(a.regimes[i]);
  }
  return out;
}

std::vector<float> Ramp(float from, float to, float step) {
  std::vector<float> out;
  for (float s = from; step > 0 ? s <= to : s >= to; s += step) out.push_back(s);
  return out;
}

using R = WakeRegime;

TEST(WakeRegime, AcceleratingFromRestAppliesRestThenSlowOnce) {
  WakeRegimeState state;  // armed, as after the thrust change to slow ahead
  EXPECT_EQ(Applied(state, Ramp(0, 10, 0.05f)), (std::vector<R>{R::REST, R::SLOW}));
  // Slow came as the speed passed the band above rest, between 1 and 2 m/s.
  WakeRegimeState again;
  float slowAt = -1;
  for (float s : Ramp(0, 10, 0.05f))
    if (again.Step(s, false).Has(R::SLOW)) slowAt = s;
  EXPECT_GE(slowAt, 1.0f);
  EXPECT_LT(slowAt, 2.0f);
}

TEST(WakeRegime, HoveringAboveSlowRearmsAndAppliesNothingUntilItLeaves) {
  struct Case {
    const char* what;
    std::vector<float> then;
    std::vector<R> applied;
  };
  const std::vector<float> hover = {10.2f, 10.6f, 10.9f, 10.4f, 10.8f, 10.1f, 10.7f};
  const Case cases[] = {
      {"hovering between 10 and 11", hover, {}},
      {"then rising to 11", {11.0f, 11.5f, 12.5f, 15}, {R::FAST}},
      {"then falling back to 10", {10.0f, 9.0f, 5}, {R::SLOW}},
  };
  for (const Case& c : cases) {
    WakeRegimeState state;
    ASSERT_EQ(Applied(state, {0.5f, 1.5f, 1.6f, 5, 9}), (std::vector<R>{R::REST, R::SLOW}));
    std::vector<float> speeds = hover;
    if (c.then != hover) speeds.insert(speeds.end(), c.then.begin(), c.then.end());
    EXPECT_EQ(Applied(state, speeds), c.applied) << c.what;
  }
}

TEST(WakeRegime, EachRegimeAppliesOnceInTheBandsThatOverlapTheNext) {
  // The bands above rest (1 to 2) and above slow (10 to 12) lie inside the next
  // regime's band; only the band above the regime last applied re-arms, so the
  // next regime is not applied again on every frame there.
  WakeRegimeState state;
  const std::vector<float> upAndDown = {0.5f, 1.2f, 1.4f, 1.6f, 1.8f, 5, 10.5f, 11.2f, 11.5f, 11.8f, 15, 17, 16, 14};
  EXPECT_EQ(Applied(state, upAndDown), (std::vector<R>{R::REST, R::SLOW, R::FAST}));
  // Through the band above fast and back: fast again.
  EXPECT_EQ(Applied(state, {18.5f, 19.5f, 18.0f, 17}), (std::vector<R>{R::FAST}));
  // Faster than 20 and back down through 18 to 20: fast once more; slow does not
  // follow it below 10 (only a thrust change re-arms it from fast).
  EXPECT_EQ(Applied(state, {21, 19, 15, 11, 9, 5}), (std::vector<R>{R::FAST}));
  // A thrust change (the effects arm the state) applies the band the speed is in.
  state.canChangeParticle = true;
  EXPECT_EQ(Applied(state, {5}), (std::vector<R>{R::SLOW}));
}

TEST(WakeRegime, AtAnchorRestAppliesEveryFrameWhateverTheSpeed) {
  WakeRegimeState state;
  EXPECT_EQ(Applied(state, {3, 3, 15, 0.2f, 0}, true), (std::vector<R>{R::SLOW, R::REST, R::REST, R::REST, R::REST, R::REST}));
  EXPECT_FALSE(state.canChangeParticle);
}

}  // namespace
