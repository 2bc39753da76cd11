/*
 * Applies a named weather preset to whichever of the sea, sky and wind objects the caller hands
 * over. The sea state is merged into the ocean's present one, while the sky's numbers come from a
 * table that is read once and kept. A value the sky table lacks leaves the present one standing.
 */
#include "weather/WeatherLook.h"

#include <array>
#include <optional>
#include <string>

#include "ocean/OceanManagerNew.h"
#include "ocean/SeaStates.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/render/SkyAnimation.h"
#include "platform/render/SkyDome.h"

namespace bm {
namespace {

// Parsed on the first call and kept for the run. On failure it becomes an empty object, so the
// warning is logged once and later lookups simply find nothing.
const Json& Skies() {
  static const Json skies = [] {
    const std::optional<std::string> text = Resources::LoadText("weather/Skies");
    JsonText parsed = text ? ParseJsonText(*text) : JsonText{};
    Json j = parsed ? std::move(parsed.value) : Json();
    if (!j.is_object()) {
      LogWarning("assets/weather/Skies.json ", !parsed ? parsed.error : std::string("is missing or not a JSON object"),
                 "; the weather leaves the sky alone");
      j = Json::object();
    }
    return j;
  }();
  return skies;
}

}  // namespace

std::string_view WeatherName(int value) {
  static constexpr std::array<std::string_view, 8> kNames = {"SUNNY", "CLOUDY", "PARTLY_CLOUDY", "SNOWY",
                                                             "RAINY", "STORMY", "LIGHTNING",     "DEFAULT"};
  return value >= 0 && value < static_cast<int>(kNames.size()) ? kNames[static_cast<std::size_t>(value)] : "DEFAULT";
}

void ApplyWeatherLook(std::string_view preset, OceanManagerNew* ocean, SkyDome* sky, SkyAnimation* wind) {
  if (ocean) {
    if (std::optional<WaveSet> sea = LoadSeaState(preset)) {
      // Starting from a copy of the present sea keeps its waves past the third; a state with two
      // waves replaces the first two and leaves the third.
      WaveSet next = ocean->sea();
      if (next.waves.size() < 3) next.waves.resize(3);
      for (std::size_t i = 0; i < 3 && i < sea->waves.size(); ++i) next.waves[i] = sea->waves[i];
      next.worldScale = sea->worldScale;
      next.speedMultiplier = sea->speedMultiplier;
      ocean->SetSeaState(next);
    }
  }
  if (!sky) return;
  const Json& skies = Skies();
  const auto it = skies.find(std::string(preset));
  if (it == skies.end() || !it->is_object()) return;  // DEFAULT: the sky stays as it is
  // Falls back to the present value, so a missing or non-numeric key carries over what was set
  // before.
  const auto number = [&](const char* key, float fallback) {
    const auto v = it->find(key);
    return v != it->end() && v->is_number() ? v->get<float>() : fallback;
  };
  sky->cloudSize = number("cloudSize", sky->cloudSize);
  sky->cloudCoverage = number("cloudCoverage", sky->cloudCoverage);
  sky->cloudOpacity = number("cloudOpacity", sky->cloudOpacity);
  sky->atmosphereBrightness = number("atmosphereBrightness", sky->atmosphereBrightness);
  if (wind) wind->windSpeed = number("windSpeed", wind->windSpeed);
}

}  // namespace bm
