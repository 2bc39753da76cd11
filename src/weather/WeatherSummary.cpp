// The weather in the run summary: the preset last applied, the hour of the sky,
// the lightning flashes so far, and the live particles of every effect shown,
// by the effect's template name ("Rain", "Snow", "Lightning", "Wake", ...).
// Null while there is no weather (particles: an empty object when none show).
#include <map>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SummaryFields.h"
#include "platform/render/ParticleSystem.h"
#include "weather/WeatherSystem.h"

namespace bm {

BM_SUMMARY_FIELD(weather, [](const Engine&) -> Json {
  const WeatherSystem* w = WeatherSystem::instance.get();
  return w ? Json(std::string(EnumName(w->weather))) : Json(nullptr);
})
BM_SUMMARY_FIELD(hour, [](const Engine&) -> Json {
  const WeatherSystem* w = WeatherSystem::instance.get();
  return w ? Json(w->GetTime()) : Json(nullptr);
})
BM_SUMMARY_FIELD(flashes, [](const Engine&) -> Json {
  const WeatherSystem* w = WeatherSystem::instance.get();
  return w ? Json(w->flashes) : Json(nullptr);
})
BM_SUMMARY_FIELD(particles, [](const Engine&) -> Json {
  std::map<std::string, int> live;
  for (const ParticleSystem* ps : FindObjectsOfType<ParticleSystem>()) {
    if (!ps->enabled()) continue;
    const std::string& name = ps->gameObject().name;
    live[name.substr(0, name.find('('))] += ps->particleCount();
  }
  Json out = Json::object();
  for (const auto& [name, count] : live) out[name] = count;
  return out;
})

}  // namespace bm
