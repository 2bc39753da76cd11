#pragma once
// What a weather preset does to the sea and the sky: the sea state of
// assets/weather/SeaStates.json on the wave field (its first three waves and
// both settings) and the clouds, atmosphere and wind of
// assets/weather/Skies.json on the sky. DEFAULT leaves both as they are.
#include <string_view>

namespace bm {

class OceanManagerNew;
class SkyDome;
class SkyAnimation;

// `preset` is the weather's name ("SUNNY" ... "DEFAULT"). Whatever is absent
// (no wave field, no sky, no file) is skipped.
void ApplyWeatherLook(std::string_view preset, OceanManagerNew* ocean, SkyDome* sky, SkyAnimation* wind);

// The name of a weather by its number (0 SUNNY ... 7 DEFAULT); "DEFAULT" out of range.
std::string_view WeatherName(int value);

}  // namespace bm
