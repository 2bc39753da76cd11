/*
 * Decides from the weather first, then the hour, whether navigation lights burn.
 */
#include "vessel/NavLightHours.h"

namespace bm::NavLightHours {

bool CalledFor(float hour, WeatherSystem::Weather weather) {
  using W = WeatherSystem::Weather;
  switch (weather) {
    case W::RAINY:
    case W::SNOWY:
    case W::STORMY:
    case W::LIGHTNING: return true;  // restricted visibility
    // Negating the day range covers midnight: hour 6 gives false, 18 and 2 give true.
    default: return !(hour >= kSunrise && hour < kSunset);
  }
}

bool CalledForNow() {
  const WeatherSystem* w = WeatherSystem::instance.get();
  return !w || CalledFor(w->GetTime(), w->weather);
}

}  // namespace bm::NavLightHours
