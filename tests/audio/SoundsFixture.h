#pragma once
// The sound manager as the game makes it: from its template, on an engine with a
// store of its own, started by one frame. Frames are 1/30 s.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "audio/SoundsManager.h"
#include "persistence/PlayerPrefsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Template.h"
#include "platform/store/Store.h"

namespace bm::test {

struct SoundsFixture : ::testing::Test {
  static constexpr double kFrame = 1.0 / 30.0;
  using Type = SoundsManager::SoundType;

  Engine engine;
  SoundsManager* sounds = nullptr;

  SoundsFixture() { SetStore(KeyValueStore::InMemory()); }
  ~SoundsFixture() override { ResetStore(); }

  void SetUp() override {
    auto t = Resources::LoadTemplate("Utils/SoundsManager");
    ASSERT_TRUE(t);
    sounds = Instantiate(*t)->GetComponent<SoundsManager>();
    ASSERT_TRUE(sounds);
    Frames(1);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
  }
  void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.999)); }

  AudioSource& effects() { return *sounds->asEffects; }
  // The clip name on a channel, "" when none.
  static std::string On(const Ref<AudioSource>& channel) {
    return channel->clip() ? channel->clip()->name() : std::string();
  }
  static std::string Clip(const std::vector<AudioClipRef>& list, int i) { return list.at(i).name; }

  // music, ambience, interface, effects, weather, weather effects
  std::array<float, 6> Volumes() const {
    return {sounds->asMusic->volume(),   sounds->asAmbientSounds->volume(), sounds->asUISounds->volume(),
            sounds->asEffects->volume(), sounds->asWeather->volume(),       sounds->asWeatherEffects->volume()};
  }
};

}  // namespace bm::test
