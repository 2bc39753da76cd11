#pragma once
// When a vessel's navigation lights burn on the automatic rule: by the rules of
// the road from sunset to sunrise, and by day too in restricted visibility (rain,
// snow, a storm). In clear air by day the rule shows none. Without a weather
// system there is no hour to go by, and the lights burn as the ship's state asks.
#include "weather/WeatherSystem.h"

namespace bm::NavLightHours {

inline constexpr float kSunrise = 6;  // h: the sky's sun rises at 06:00
inline constexpr float kSunset = 18;  // and sets at 18:00

// Whether lights are called for at `hour` (0 to 24) in `weather`.
bool CalledFor(float hour, WeatherSystem::Weather weather);
// The same with the run's weather system; true without one.
bool CalledForNow();

}  // namespace bm::NavLightHours
