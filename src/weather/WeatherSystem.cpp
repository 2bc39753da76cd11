#include "weather/WeatherSystem.h"

#include "ocean/OceanManagerNew.h"
#include "platform/render/LensFlare.h"
#include "platform/render/SkyAnimation.h"
#include "platform/render/SkyDome.h"
#include "platform/render/SkyTime.h"
#include "weather/WeatherLook.h"

namespace bm {

void WeatherSystem::Awake() {
  instance = this;
  DontDestroyOnLoad(&gameObject());
  sky_ = gameObject().GetComponentInChildren<SkyDome>();
  clock_ = gameObject().GetComponentInChildren<SkyTime>();
  wind_ = gameObject().GetComponentInChildren<SkyAnimation>();
  flare_ = gameObject().GetComponentInChildren<LensFlare>();
  if (SkyDome* sky = sky_.get()) {
    sky->animation = wind_;
    hour_ = sky->hour;
  }
}

SkyDome* WeatherSystem::Sky() const { return sky_.get(); }

void WeatherSystem::Update() {
  LensFlare* flare = flare_.get();
  SkyDome* sky = Sky();
  if (!flare || !sky) return;
  const int h = sky->WholeHour();
  const bool shown = h >= 6 && h <= 17;
  if (flare->enabled() != shown) flare->SetEnabled(shown);
}

void WeatherSystem::SetWeather(Weather w) {
  weather = w;
  ApplyWeatherLook(WeatherName(static_cast<int>(w)), OceanManagerNew::instance.get(), Sky(), wind_.get());
}

void WeatherSystem::SetTime(float time, bool cycle) {
  hour_ = time;
  if (SkyDome* sky = Sky()) {
    sky->SetHour(time);
    hour_ = sky->hour;
  }
  if (SkyTime* clock = clock_.get()) clock->progressTime = cycle;
}

float WeatherSystem::GetTime() const {
  const SkyDome* sky = Sky();
  return sky ? sky->hour : hour_;
}

BM_REGISTER_COMPONENT(WeatherSystem)

}  // namespace bm
