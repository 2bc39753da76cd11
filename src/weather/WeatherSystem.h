#pragma once
// The weather and the hour of the day, for the whole run (a stand-in for the
// full weather: presets change the sea and the sky; precipitation, lightning
// and sounds come later). The sky lives on a child of the weather's object
// (assets/WeatherSystem.json: the sky dome, its clock, its cloud wind and the
// sun's flare), so it is there whenever the weather is, drawn or not.
//
// SetWeather puts the preset's sea state on the wave field and its clouds,
// atmosphere and wind on the sky (weather/WeatherLook.h), where each exists;
// SetTime sets the sky's hour and lets its clock run or stand; GetTime reads it.
// Every frame the sun's flare shows from 06:00 to 17:59.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace bm {

class SkyDome;
class SkyTime;
class SkyAnimation;
class LensFlare;

class WeatherSystem : public Component {
  BM_COMPONENT(WeatherSystem)
 public:
  enum class Weather : int { SUNNY, CLOUDY, PARTLY_CLOUDY, SNOWY, RAINY, STORMY, LIGHTNING, DEFAULT };

  static inline Ref<WeatherSystem> instance;

  Weather weather = Weather::DEFAULT;

  // One weather serves the whole run.
  void Awake() override;
  void Update() override;
  // Re-targets the player's ship after a scene load; nothing follows it yet.
  void Setup() {}
  // Applies a preset at once; DEFAULT keeps the sea and the sky as they are.
  void SetWeather(Weather w);
  // The hour of the day, 0 to 24; `cycle` lets the sky's clock run from it.
  void SetTime(float time, bool cycle);
  float GetTime() const;

 private:
  SkyDome* Sky() const;

  float hour_ = 12;  // kept for a weather without a sky of its own
  Ref<SkyDome> sky_;
  Ref<SkyTime> clock_;
  Ref<SkyAnimation> wind_;
  Ref<LensFlare> flare_;
};

BM_ENUM_NAMES(WeatherSystem::Weather, {"SUNNY", WeatherSystem::Weather::SUNNY},
              {"CLOUDY", WeatherSystem::Weather::CLOUDY}, {"PARTLY_CLOUDY", WeatherSystem::Weather::PARTLY_CLOUDY},
              {"SNOWY", WeatherSystem::Weather::SNOWY}, {"RAINY", WeatherSystem::Weather::RAINY},
              {"STORMY", WeatherSystem::Weather::STORMY}, {"LIGHTNING", WeatherSystem::Weather::LIGHTNING},
              {"DEFAULT", WeatherSystem::Weather::DEFAULT});

}  // namespace bm
