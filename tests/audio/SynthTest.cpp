#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <set>

#include "platform/audio/ClipLibrary.h"
#include "platform/audio/Synth.h"
#include "platform/core/Template.h"

using namespace bm;

namespace {

constexpr int kRate = 32000;

std::vector<float> Make(const char* recipe, std::string* problem = nullptr) {
  std::string error;
  auto out = synth::Render(Json::parse(recipe), kRate, 1, error);
  if (problem) *problem = error;
  else EXPECT_EQ(error, "");
  return out;
}

// Power at one frequency over a stretch of samples (Goertzel).
double PowerAt(const std::vector<float>& x, double hz, std::size_t from, std::size_t count) {
  const double w = 2 * std::numbers::pi * hz / kRate;
  std::complex<double> acc = 0;
  for (std::size_t i = 0; i < count && from + i < x.size(); ++i)
    acc += static_cast<double>(x[from + i]) * std::polar(1.0, -w * static_cast<double>(i));
  return std::norm(acc) / static_cast<double>(count * count);
}

// The strongest frequency between lo and hi (1 Hz steps) over the loudest part.
double StrongestBetween(const std::vector<float>& x, double lo, double hi) {
  const std::size_t count = kRate / 4, from = x.size() > 2 * count ? x.size() / 2 - count / 2 : 0;
  double best = lo, bestPower = -1;
  for (double hz = lo; hz <= hi; hz += 1)
    if (double p = PowerAt(x, hz, from, count); p > bestPower) bestPower = p, best = hz;
  return best;
}

float Peak(const std::vector<float>& x) {
  float p = 0;
  for (float s : x) p = std::max(p, std::fabs(s));
  return p;
}

TEST(Synth, NoteNames) {
  const std::pair<const char*, float> notes[] = {{"A4", 440}, {"A3", 220}, {"C4", 261.63f}, {"C#4", 277.18f},
                                                 {"Bb1", 58.27f}, {"E6", 1318.5f}};
  for (auto [name, hz] : notes) EXPECT_NEAR(synth::NoteHz(name), hz, 0.05f) << name;
  for (const char* bad : {"", "H4", "A", "A#", "C44", "c4"}) EXPECT_EQ(synth::NoteHz(bad), 0) << bad;
}

TEST(Synth, ATonesPitchLengthAndPeakAreTheRecipes) {
  const auto x = Make(R"({"seconds": 1.5, "peak": 0.5, "layers": [{"wave": "saw", "hz": 185}]})");
  ASSERT_EQ(x.size(), std::size_t(1.5 * kRate));
  EXPECT_NEAR(Peak(x), 0.5f, 1e-6);
  EXPECT_NEAR(StrongestBetween(x, 100, 400), 185, 1);
  EXPECT_EQ(x.back(), 0);  // a one-shot ends in silence

  // Notes at a tempo: at 120 beats a minute beat 2 starts at 1 s.
  const auto n = Make(R"({"seconds": 2, "tempo": 120, "layers": [{"notes": [[0, 1, "A4"], [2, 1, "E5"]],
                          "adsr": [0.01, 0.1, 0.8, 0.05]}]})");
  EXPECT_GT(PowerAt(n, 440, 1000, 8000), 100 * PowerAt(n, 659.26, 1000, 8000));
  EXPECT_GT(PowerAt(n, 659.26, 33000, 8000), 100 * PowerAt(n, 440, 33000, 8000));
  EXPECT_LT(Peak(std::vector<float>(n.begin() + 18000, n.begin() + 31000)), 1e-3f);  // the rest between
}

TEST(Synth, LoopsRunOnIntoTheirStart) {
  for (const char* recipe : {R"({"seconds": 2, "loop": "crossfade", "layers": [{"wave": "pink", "lowpass": 900}]})",
                             R"({"seconds": 2, "loop": "wrap", "tempo": 60,
                                 "layers": [{"notes": [[1.5, 1, "A3"]], "adsr": [0.01, 0.1, 0.8, 0.3]}]})"}) {
    const auto x = Make(recipe);
    // The step from the last sample to the first is no bigger than the steps inside.
    float largest = 0;
    for (std::size_t i = 1; i < x.size(); ++i) largest = std::max(largest, std::fabs(x[i] - x[i - 1]));
    EXPECT_LE(std::fabs(x.front() - x.back()), largest) << recipe;
  }
  // A note held past the end of a wrapped loop sounds at its start.
  const auto wrapped = Make(R"({"seconds": 2, "loop": "wrap", "tempo": 60,
                                "layers": [{"notes": [[1.5, 1, "A3"]], "adsr": [0.01, 0.1, 0.8, 0.1]}]})");
  EXPECT_GT(Peak(std::vector<float>(wrapped.begin(), wrapped.begin() + 8000)), 0.3f);
}

TEST(Synth, AMalformedLayerIsNamedAndTheOthersStillSound) {
  std::string problem;
  const auto x = Make(R"({"seconds": 1, "layers": [{"wave": "kazoo"}, {"hz": 300}, {"notes": [[0, 1, "Z9"]]},
                          {"hz": "high"}]})", &problem);
  EXPECT_NE(problem.find("layer 0: unknown wave \"kazoo\""), std::string::npos) << problem;
  EXPECT_NE(problem.find("layer 2: unknown note \"Z9\""), std::string::npos) << problem;
  EXPECT_NE(problem.find("layer 3:"), std::string::npos) << problem;
  EXPECT_NEAR(StrongestBetween(x, 100, 600), 300, 1);
  float seconds = 0;
  for (const char* bad : {R"({"layers": []})", R"({"seconds": -1})", R"({"seconds": "long"})", "[1]"})
    EXPECT_FALSE(synth::ReadSeconds(Json::parse(bad), seconds, problem)) << bad;
}

// Numbers that decide how much is laid out or computed are held to their ranges:
// a recipe asking for a billion copies, a wobble of a billion points a second or
// a tempo written as a word is refused with the number named, quickly and without
// an escape from the worker thread that makes clips.
TEST(Synth, ARecipeBeyondItsRangesIsRefusedAndNamed) {
  const struct {
    const char* recipe;
    const char* says;
  } cases[] = {
      {R"({"seconds": 1, "layers": [{"repeat": [1e9, 0.001]}]})", "\"repeat\" 1e+09 outside 0 to 1000"},
      {R"({"seconds": 1, "layers": [{"wobble": [1e9, 0.5]}]})", "\"wobble\" 1e+09 outside 0 to 1000"},
      {R"({"seconds": 1, "layers": [{"at": -5}]})", "\"at\" -5 outside 0 to 600"},
      {R"({"seconds": 1, "layers": [{"length": 1e30}]})", "\"length\""},
      {R"({"seconds": 1, "layers": [{"notes": [[0, 1e30, "A4"]]}]})", "\"beats\""},
      {R"({"seconds": 1, "tempo": "fast", "layers": [{"hz": 300}]})", "\"tempo\" is not a number"},
      {R"({"seconds": 1, "tempo": 0, "layers": [{"hz": 300}]})", "\"tempo\" 0 outside 1 to 1000"},
      {R"({"seconds": 1, "loop": 5, "layers": [{"hz": 300}]})", "type must be string"},
      {R"({"seconds": 1, "peak": "loud", "layers": [{"hz": 300}]})", "\"peak\" is not a number"},
      {R"({"seconds": 1, "layers": {"a": {"hz": 300}}})", "layer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.recipe);
    std::string problem;
    Make(c.recipe, &problem);
    EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
  }
}

// The game's own sounds: each is as long as its recipe says and sounds; horns
// have their fundamentals where ships' whistles have them (the deep one for the
// largest vessels); the gulls are tones, not noise, and the music has a tune.
TEST(GameClips, EachSoundsLikeWhatItIsNamed) {
  const std::vector<std::string> names = ClipLibrary::Names();
  ASSERT_GE(names.size(), 28u);
  for (const std::string& name : names) {
    AudioClipPtr clip = ClipLibrary::Find(name);
    const std::vector<float>& x = clip->Samples();
    EXPECT_EQ(x.size(), static_cast<std::size_t>(clip->length() * static_cast<float>(clip->frequency()))) << name;
    EXPECT_GT(Peak(x), 0.3f) << name;
    EXPECT_LE(Peak(x), 1.0f) << name;
  }
  const auto strongest = [](const char* name, double lo, double hi) {
    return StrongestBetween(ClipLibrary::Find(name)->Samples(), lo, hi);
  };
  // (The lowest note of a two-tone horn is its fundamental.)
  EXPECT_NEAR(strongest("Effects/HornA", 60, 700), 185, 3);
  EXPECT_NEAR(strongest("Effects/HornB", 60, 240), 220, 3);
  EXPECT_NEAR(strongest("Effects/DeepHorn", 40, 100), 87, 3);
  EXPECT_LT(strongest("Effects/DeepHorn", 40, 700), 140);

  // A tone puts its power into few frequencies; white noise spreads it evenly.
  const auto flatness = [](const std::vector<float>& x) {
    double logSum = 0, sum = 0;
    int bins = 0;
    for (double hz = 500; hz <= 5000; hz += 25, ++bins) {
      const double p = PowerAt(x, hz, 0, std::min<std::size_t>(x.size(), kRate)) + 1e-20;
      logSum += std::log(p);
      sum += p;
    }
    return std::exp(logSum / bins) / (sum / bins);
  };
  const double rain = flatness(ClipLibrary::Find("Weather/Rain")->Samples());  // rain is a noise
  EXPECT_LT(flatness(ClipLibrary::Find("Effects/Seagull1")->Samples()), rain / 4);
  EXPECT_LT(flatness(ClipLibrary::Find("Effects/Seagull2")->Samples()), rain / 4);

  // The tune moves: the strongest note of the melody's range changes from bar to bar.
  const std::vector<float>& music = ClipLibrary::Find("Music/Sailing")->Samples();
  std::set<int> pitches;
  for (std::size_t at = 0; at + kRate / 4 < music.size(); at += kRate) {
    double best = 0, bestPower = -1;
    for (double hz = 290; hz <= 760; hz += 2)
      if (double p = PowerAt(music, hz, at, kRate / 4); p > bestPower) bestPower = p, best = hz;
    pitches.insert(static_cast<int>(std::lround(12 * std::log2(best / 440))));
  }
  EXPECT_GE(pitches.size(), 5u);
}

}  // namespace

namespace {

// A clip name the file does not have is an error of the template that names it,
// with the file, object and field; the game goes on without that template.
TEST(GameClips, AnUnknownClipInATemplateIsNamedWhereItStands) {
  const Json objects = Json::parse(R"({"name": "Speaker", "components": [
      {"type": "AudioSource", "clip": "Effects/NoSuchSound"}]})");
  const std::vector<std::string> errors = ValidateObjectTree(objects, "assets/Test/Speaker.json", false);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("assets/Test/Speaker.json"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("AudioSource.clip"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("assets/Audio/Clips.json"), std::string::npos) << errors[0];
  EXPECT_TRUE(ValidateObjectTree(Json::parse(R"({"name": "Speaker", "components": [
      {"type": "AudioSource", "clip": "Effects/ShipBell", "loop": true, "volume": 0.5}]})"),
                                 "assets/Test/Speaker.json", false)
                  .empty());
}

}  // namespace
