#pragma once
// The weather and the hour of the day. Only the hour exists yet (kept here
// until the sky renderer holds it); presets, sky and precipitation are filled in
// later.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace bm {

class WeatherSystem : public Component {
  BM_COMPONENT(WeatherSystem)
 public:
  enum class Weather : int { SUNNY, CLOUDY, PARTLY_CLOUDY, SNOWY, RAINY, STORMY, LIGHTNING, DEFAULT };

  static inline Ref<WeatherSystem> instance;

  Weather weather = Weather::DEFAULT;

  // One weather serves the whole run.
  void Awake() override {
    instance = this;
    DontDestroyOnLoad(&gameObject());
  }
  // Re-targets the player's ship after a scene load; nothing follows it yet.
  void Setup() {}
  // Presets do not change the sea or sky yet; the choice is kept.
  void SetWeather(Weather w) { weather = w; }
  // The hour of the day, 0 to 24. The clock does not run yet, whatever `cycle` says.
  void SetTime(float time, bool /*cycle*/) { hour_ = time; }
  float GetTime() const { return hour_; }

 private:
  float hour_ = 12;
};

BM_ENUM_NAMES(WeatherSystem::Weather, {"SUNNY", WeatherSystem::Weather::SUNNY},
              {"CLOUDY", WeatherSystem::Weather::CLOUDY}, {"PARTLY_CLOUDY", WeatherSystem::Weather::PARTLY_CLOUDY},
              {"SNOWY", WeatherSystem::Weather::SNOWY}, {"RAINY", WeatherSystem::Weather::RAINY},
              {"STORMY", WeatherSystem::Weather::STORMY}, {"LIGHTNING", WeatherSystem::Weather::LIGHTNING},
              {"DEFAULT", WeatherSystem::Weather::DEFAULT});

}  // namespace bm
