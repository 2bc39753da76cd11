#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "audio/SoundsManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/OpenAlBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/store/Store.h"

using namespace bm;

namespace {

constexpr int kRate = 48000;
constexpr double kFrame = 1.0 / 30.0;

AudioClipPtr Tone(float seconds, float hz, int rate = 32000) {
  std::vector<float> s(static_cast<std::size_t>(seconds * static_cast<float>(rate)));
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = 0.5f * std::sin(2 * std::numbers::pi_v<float> * hz * static_cast<float>(i) / static_cast<float>(rate));
  return std::make_shared<AudioClip>("tone", rate, std::move(s));
}

// Root mean square of the left channel over [from, to) seconds of the rendered mix.
float Rms(const std::vector<float>& stereo, double from, double to) {
  const auto a = static_cast<std::size_t>(from * kRate), b = std::min(stereo.size() / 2, std::size_t(to * kRate));
  double sum = 0;
  for (std::size_t i = a; i < b; ++i) sum += stereo[2 * i] * stereo[2 * i];
  return b > a ? static_cast<float>(std::sqrt(sum / static_cast<double>(b - a))) : 0.0f;
}

struct Loopback : ::testing::Test {
  Engine engine;
  AudioSystem& audio = engine.System<AudioSystem>();
  AudioSource* source = nullptr;
  void SetUp() override {
    ASSERT_TRUE(audio.OpenLoopback(kRate));
    ASSERT_STREQ(audio.outputName(), "loopback");
    source = CreateGameObject("Speaker")->AddComponent<AudioSource>();
  }
  // Runs frames until the source stops (at most `limit` seconds); the seconds it played.
  double PlayedFor(double limit) {
    double t = 0;
    while (source->isPlaying() && t < limit) {
      engine.Frame(kFrame);
      t += kFrame;
    }
    return t;
  }
};

TEST_F(Loopback, APlayedClipSoundsAndStopsAtItsLength) {
  source->SetClip(Tone(0.5f, 440));
  source->Play();
  ASSERT_TRUE(source->isPlaying());
  const double played = PlayedFor(2);
  EXPECT_NEAR(played, 0.5, kFrame + 1e-6);
  for (int i = 0; i < 6; ++i) engine.Frame(kFrame);
  const std::vector<float> mix = audio.loopback()->TakeRendered();
  ASSERT_GE(mix.size() / 2, std::size_t(0.6 * kRate));
  EXPECT_GT(Rms(mix, 0.02, 0.45), 0.05f);         // the tone is there
  EXPECT_LT(Rms(mix, 0.55, mix.size() / 2.0 / kRate), 1e-4f);  // and silence after its end
  // Its pitch came through: count rising zero crossings over 0.4 s.
  int crossings = 0;
  for (std::size_t i = std::size_t(0.05 * kRate); i < std::size_t(0.45 * kRate); ++i)
    crossings += mix[2 * i - 2] < 0 && mix[2 * i] >= 0;
  EXPECT_NEAR(crossings, 440 * 0.4, 3);
}

TEST_F(Loopback, VolumePauseLoopAndPitchReachTheMix) {
  source->SetClip(Tone(0.3f, 300));
  source->SetLoop(true);
  source->SetVolume(0.25f);
  source->Play();
  EXPECT_NEAR(PlayedFor(1.0), 1.0, kFrame);  // loops past its length
  EXPECT_TRUE(source->isPlaying());
  const float quiet = Rms(audio.loopback()->TakeRendered(), 0.05, 0.95);
  source->SetVolume(1);
  PlayedFor(0.5);
  const float loud = Rms(audio.loopback()->TakeRendered(), 0.05, 0.45);
  EXPECT_NEAR(loud / quiet, 4, 0.4);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  for (int i = 0; i < 10; ++i) engine.Frame(kFrame);
  EXPECT_LT(Rms(audio.loopback()->TakeRendered(), 0.02, 0.3), 1e-4f);

  // At pitch 2 a one-shot of 0.6 s is over in 0.3 s.
  source->SetLoop(false);
  source->SetClip(Tone(0.6f, 300));
  source->SetPitch(2);
  source->Play();
  EXPECT_NEAR(PlayedFor(2), 0.3, kFrame + 1e-6);
}

// Without a card, as on a build machine, the null output keeps the same clock.
TEST(AudioOutput, TheNullOutputKeepsTimeLikeACard) {
  Engine engine;
  EXPECT_STREQ(engine.System<AudioSystem>().outputName(), "null");
  AudioSource* source = CreateGameObject("Speaker")->AddComponent<AudioSource>();
  source->Play();  // no clip: nothing plays
  EXPECT_FALSE(source->isPlaying());
  source->SetClip(Tone(0.5f, 440));
  source->Play();
  int frames = 0;
  while (source->isPlaying() && frames < 100) {
    engine.Frame(kFrame);
    ++frames;
  }
  EXPECT_EQ(frames, 15);  // 0.5 s
  source->SetLoop(true);
  source->Play();
  for (int i = 0; i < 40; ++i) engine.Frame(kFrame);
  EXPECT_TRUE(source->isPlaying());
  source->gameObject().SetActive(false);  // a deactivated object falls silent
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace

namespace {

// The whole way of a game sound: the sound manager's template names the clip, the
// synthesiser makes it, OpenAL mixes it; the chime sounds and ends at its length.
TEST(LoopbackGame, TheWaypointChimeIsHeardForItsLength) {
  SetStore(KeyValueStore::InMemory());
  {
    Engine engine;
    AudioSystem& audio = engine.System<AudioSystem>();
    ASSERT_TRUE(audio.OpenLoopback(kRate));
    SoundsManager* sounds = Instantiate(*Resources::LoadTemplate("Utils/SoundsManager"))->GetComponent<SoundsManager>();
    engine.Frame(kFrame);
    sounds->PlayWaypoint();
    const float length = sounds->asEffects->clip()->length();
    int frames = 0;
    while (sounds->asEffects->isPlaying() && frames < 300) {
      engine.Frame(kFrame);
      ++frames;
    }
    EXPECT_NEAR(frames * kFrame, length, kFrame + 1e-6);
    for (int i = 0; i < 5; ++i) engine.Frame(kFrame);
    const std::vector<float> mix = audio.loopback()->TakeRendered();
    const double start = kFrame;  // played after the first frame
    EXPECT_GT(Rms(mix, start, start + 0.5), 0.02f);
    EXPECT_LT(Rms(mix, start + length + 0.05, mix.size() / 2.0 / kRate), 1e-4f);
  }
  ResetStore();
}

}  // namespace
