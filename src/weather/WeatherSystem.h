#pragma once
// The weather and the hour of the day, for the whole run. The sky lives on a
// child of the weather's object (assets/WeatherSystem.json: the sky dome, its
// clock, its cloud wind and the sun's flare), so it is there whenever the
// weather is, drawn or not. The snow, rain and lightning objects are made from
// their effect templates (assets/Effects) as children of the weather, in that
// order, and are kept over the player's ship.
//
// SetWeather applies a preset at once: the sea state on the wave field and the
// clouds, atmosphere and wind on the sky (weather/WeatherLook.h), the objects,
// the rain's emission and the weather sound (assets/weather/Precipitation.json).
// Without a wave field, a sky or its cloud wind it changes nothing at all.
// In STORMY and LIGHTNING a visible bolt brings thunder and a short sequence of
// one to three flashes of the lightning light, at most one per
// `lightningSoundRate` seconds. SetTime sets the sky's hour and lets its clock
// run or stand; GetTime reads it. Every frame the sun's flare shows from 06:00
// to 17:59.
#include <array>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace bm {

class SkyDome;
class SkyTime;
class SkyAnimation;
class LensFlare;
class ParticleSystem;

class WeatherSystem : public Component {
  BM_COMPONENT(WeatherSystem)
 public:
  enum class Weather : int { SUNNY, CLOUDY, PARTLY_CLOUDY, SNOWY, RAINY, STORMY, LIGHTNING, DEFAULT };

  static inline Ref<WeatherSystem> instance;

  // The snow, rain and lightning templates, in that order; made as children when
  // the weather is created.
  std::vector<TemplateRef> weatherObjects;
  // The snow and rain that fall round the player's eye, in that order: made as
  // children of the particle camera (so they show with it) and kept over the
  // main camera, level, at their own height above it.
  std::vector<TemplateRef> cameraObjects;
  // More emitters kept above the player's ship (the weather objects always are).
  std::vector<Ref<Transform>> listFollowPlayer;
  // The camera that draws the precipitation: shown only in snow, rain and storm.
  Ref<Transform> particleCamTransform;
  float lightningSoundRate = 1;  // minimum seconds between two strikes

  template <class V>
  void VisitFields(V& v) {
    v("weatherObjects", weatherObjects);
    v("cameraObjects", cameraObjects);
    v("listFollowPlayer", listFollowPlayer);
    v("particleCamTransform", particleCamTransform);
    v("lightningSoundRate", lightningSoundRate, Range{0, 3600});
  }

  // [0] snow, [1] rain, [2] lightning (entries may be empty when a template is missing).
  std::vector<Ref<GameObject>> listWeatherObj;
  std::vector<Ref<GameObject>> listCameraObj;  // [0] snow, [1] rain round the camera
  Ref<GameObject> lightningLightObj;  // the light that flashes with lightning
  Weather weather = Weather::CLOUDY;
  float lightningSoundTime = 0;  // seconds since the last strike
  Ref<Transform> playerFollow;   // the player's ship
  Ref<Transform> cameraFollow;   // the main camera when the weather was made

  // What the lightning did so far: flashes shown, strikes, and sequences by
  // their number of flashes ([1] one, [2] two, [3] three).
  int flashes = 0;
  int strikes = 0;
  std::array<int, 4> sequencesByFlashes{};

  // One weather serves the whole run.
  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  // Re-targets the player's ship: the game manager's ship controller, or none.
  void Setup();
  // Applies a preset at once; DEFAULT hides the objects and keeps the sea and the sky.
  void SetWeather(Weather w);
  // The hour of the day, 0 to 24; `cycle` lets the sky's clock run from it.
  void SetTime(float time, bool cycle);
  float GetTime() const;

  // A strike now: thunder (one of the three claps) and a flash sequence.
  void Strike();

  ParticleSystem* rainParticles() const { return rain_.get(); }
  ParticleSystem* lightningParticles() const { return lightning_.get(); }
  ParticleSystem* cameraRainParticles() const;

 private:
  SkyDome* Sky() const;
  void MakeWeatherObjects();
  void FollowCamera();
  void LightningStep();
  Routine FlashSequence();
  Routine Flash();

  float hour_ = 12;  // kept for a weather without a sky of its own
  Ref<SkyDome> sky_;
  Ref<SkyTime> clock_;
  Ref<SkyAnimation> wind_;
  Ref<LensFlare> flare_;
  Ref<ParticleSystem> rain_;
  Ref<ParticleSystem> lightning_;
  std::vector<float> cameraHeights_;  // of listCameraObj over the camera, from their templates
};

BM_ENUM_NAMES(WeatherSystem::Weather, {"SUNNY", WeatherSystem::Weather::SUNNY},
              {"CLOUDY", WeatherSystem::Weather::CLOUDY}, {"PARTLY_CLOUDY", WeatherSystem::Weather::PARTLY_CLOUDY},
              {"SNOWY", WeatherSystem::Weather::SNOWY}, {"RAINY", WeatherSystem::Weather::RAINY},
              {"STORMY", WeatherSystem::Weather::STORMY}, {"LIGHTNING", WeatherSystem::Weather::LIGHTNING},
              {"DEFAULT", WeatherSystem::Weather::DEFAULT});

}  // namespace bm
