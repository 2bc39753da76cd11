/*
 * Loads the clip recipes once, on first use, and hands out shared clips by name. Loading reads
 * only each recipe's length; the samples come later, when a player or the background worker calls
 * Samples(). One mutex guards the table, the set of reported names and the start of the worker,
 * while rendering itself runs outside it.
 */
#include "platform/audio/ClipLibrary.h"

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "platform/audio/Synth.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace bm {
namespace {

struct Library {
  ~Library() { closing = true; }  // before the worker is joined: it stops between notes
  std::atomic<bool> closing = false;
  std::mutex mutex;
  bool loaded = false;
  std::map<std::string, AudioClipPtr, std::less<>> clips;
  std::set<std::string, std::less<>> reported;
  // Last, so it is joined before the clips it renders go away.
  std::jthread worker;
};

Library& Lib() {
  static Library library;
  return library;
}

// The caller holds the mutex. `loaded` is set before anything can fail, so a missing or broken
// file is tried and logged once, and the table then stays empty.
void LoadLocked(Library& lib) {
  if (lib.loaded) return;
  lib.loaded = true;
  const std::string file = std::string("assets/") + ClipLibrary::kRecipes + ".json";
  auto text = Resources::LoadText(ClipLibrary::kRecipes);
  if (!text) return;  // reported by the resource store; the game is silent
  JsonText parsed = ParseJsonText(*text);
  if (!parsed) {
    LogError(file, ": ", parsed.error, "; the game runs without sounds");
    return;
  }
  const Json& doc = parsed.value;
  if (!doc.is_object() || !doc.contains("clips") || !doc["clips"].is_object()) {
    LogError(file, ": expected an object with \"clips\" {name: recipe}; the game runs without sounds");
    return;
  }
  // Only usable recipes take a seed: if the second of three is refused, the others get 1 and 2.
  unsigned seed = 1;
  for (const auto& [name, recipe] : doc["clips"].items()) {
    float seconds = 0;
    std::string error;
    if (!synth::ReadSeconds(recipe, seconds, error)) {
      LogError(file, ": clip \"", name, "\": ", error);
      continue;
    }
    // Recipe and name are copied because the parsed document is gone when this runs; `closing` is
    // a reference, so a render under way sees it change.
    auto render = [recipe = recipe, name = name, file, seed, &closing = lib.closing] {
      std::string problem;
      std::vector<float> samples =
          synth::Render(recipe, ClipLibrary::kSampleRate, seed, problem, [&closing] { return closing.load(); });
      if (!problem.empty()) LogError(file, ": clip \"", name, "\": ", problem);
      return samples;
    };
    lib.clips.emplace(name, std::make_shared<AudioClip>(name, ClipLibrary::kSampleRate, seconds, render));
    ++seed;
  }
}

}  // namespace

bool ReadField(const Json& j, AudioClipRef& out, std::string& expected) {
  if (j.is_null()) {
    out = {};
    return true;
  }
  // Set before the checks, so both failures below leave the caller a description. `out` is not
  // touched on failure.
  expected = std::string("the name of a clip in assets/") + ClipLibrary::kRecipes + ".json";
  if (!j.is_string()) return false;
  AudioClipPtr clip = ClipLibrary::Find(j.get<std::string>(), false);
  if (!clip) return false;
  out = {j.get<std::string>(), std::move(clip)};
  return true;
}

namespace ClipLibrary {

AudioClipPtr Find(std::string_view name, bool report) {
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  LoadLocked(lib);
  if (auto it = lib.clips.find(name); it != lib.clips.end()) return it->second;
  // emplace succeeds only for a name not yet in the set, which limits the warning to one per name.
  if (report && lib.reported.emplace(name).second) LogWarning("sound: no clip named \"", name, "\"");
  return nullptr;
}

std::vector<std::string> Names() {
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  LoadLocked(lib);
  std::vector<std::string> names;
  for (const auto& [name, clip] : lib.clips) names.push_back(name);
  return names;
}

void RenderAheadInBackground() {
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  LoadLocked(lib);
  // Still joinable after it has finished, so a second call never starts another worker.
  if (lib.worker.joinable()) return;
  std::vector<AudioClipPtr> order;
  for (const auto& [name, clip] : lib.clips)
    if (name.starts_with("Music/")) order.push_back(clip);
  for (const auto& [name, clip] : lib.clips)
    if (!name.starts_with("Music/")) order.push_back(clip);
  // The worker owns its list of clips and so needs no lock on the table. Should a player want the
  // same clip meanwhile, the clip's once-flag keeps it from being rendered twice.
  lib.worker = std::jthread([order = std::move(order)](std::stop_token stop) {
    for (const AudioClipPtr& clip : order) {
      if (stop.stop_requested()) return;
      clip->Samples();
    }
  });
}

}  // namespace ClipLibrary
}  // namespace bm
