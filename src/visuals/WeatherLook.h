#pragma once
// What a weather preset does to the sea and the sky: the sea state of
// assets/weather/SeaStates.json on the wave field and the clouds, atmosphere
// and wind of assets/weather/Skies.json on the sky. DEFAULT leaves both as they
// are. Used by the windowed scene until the weather system applies its presets
// itself, and by --weather.
#include <string_view>

namespace bm {

// `preset` is the weather's name ("SUNNY" ... "DEFAULT"). Whatever is missing
// (no wave field, no sky, no file) is skipped.
void ApplyWeatherLook(std::string_view preset);

// The name of a weather by its number (0 SUNNY ... 7 DEFAULT); "DEFAULT" out of range.
std::string_view WeatherName(int value);

}  // namespace bm
