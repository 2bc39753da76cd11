#include "platform/core/SummaryFields.h"

#include <map>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace bm::SummaryFields {
namespace {

// Built on first use: registrations run from other files' static initialisers.
std::map<std::string, Writer>& Registry() {
  static std::map<std::string, Writer> writers;
  return writers;
}

}  // namespace

bool Add(std::string name, Writer write) {
  if (!Registry().emplace(name, std::move(write)).second) {
    LogError("run summary: the field \"", name, "\" is registered twice; the first writer stays");
    return false;
  }
  return true;
}

Json Collect(const Engine& engine) {
  Json summary = Json::object();
  for (const auto& [name, write] : Registry()) summary[name] = write(engine);
  return summary;
}

}  // namespace bm::SummaryFields

namespace bm {

// The engine's own: the scene running at the end, how many frames ran, the game
// time they made, and how many warnings and errors were logged on the way.
BM_SUMMARY_FIELD(scene, [](const Engine& e) -> Json { return e.ActiveSceneName(); })
BM_SUMMARY_FIELD(frames, [](const Engine& e) -> Json { return e.frameCount(); })
BM_SUMMARY_FIELD(time, [](const Engine& e) -> Json { return e.time(); })
BM_SUMMARY_FIELD(warnings, [](const Engine&) -> Json { return LoggedCount(LogLevel::Warning); })
BM_SUMMARY_FIELD(errors, [](const Engine&) -> Json { return LoggedCount(LogLevel::Error); })

}  // namespace bm
