/*
 * Turns a JSON text of weather presets into a WaveSet, or into nothing plus a reason. Both entry
 * points pass their text to ReadSeaState, which finds the preset and hands it to ReadState, which
 * in turn calls ReadWave for each wave. Each reader stops at its first fault and passes a message
 * up, so a half-filled sea is never returned. No sea with an empty reason means the preset is null
 * on purpose. The entry points differ in logging: ParseSeaState warns on every faulty call,
 * LoadSeaState once per distinct message.
 */
#include "ocean/SeaStates.h"

#include <cmath>
#include <mutex>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace bm {
namespace {

constexpr std::string_view kResource = "weather/SeaStates";
constexpr std::size_t kWavesPerState = 3;

using Json = nlohmann::json;

// Where a value sits in a preset, for messages: "worldScale", "waves[1].dir".
std::string Field(const std::string& parent, std::string_view key) {
  // An empty parent stands for the preset itself, whose members are named without a leading dot.
  return parent.empty() ? std::string(key) : Str(parent, ".", key);
}

// The values each number may take: the wave sum and the buoyancy stay finite and
// the sea stays a sea within them.
struct Limits {
  float min, max;
};
constexpr Limits kDir{-100, 100};

// The range is tested on the double, before narrowing, so 1e300 is refused instead of overflowing
// the cast. The negated test also refuses NaN. `out` is written only on success.
bool ReadFloat(const Json& value, float& out, Limits limits = {-1e6f, 1e6f}) {
  if (!value.is_number()) return false;
  const double d = value.get<double>();
  if (!(d >= limits.min && d <= limits.max)) return false;
  out = static_cast<float>(d);
  return true;
}

// Reads a number member within its limits; on failure describes the fault in `error`.
bool ReadNumber(const Json& object, std::string_view key, const std::string& parent, float& out, std::string& error,
                Limits limits) {
  const auto it = object.find(key);
  if (it != object.end() && ReadFloat(*it, out, limits)) return true;
  error = Str(Field(parent, key), it == object.end() ? " is missing" : " is not a number from ", limits.min, " to ",
              limits.max);
  if (it == object.end()) error = Field(parent, key) + " is missing";
  return false;
}

bool ReadWave(const Json& node, const std::string& where, Wave& wave, std::string& error) {
  if (!node.is_object()) {
    error = where + " is not an object";
    return false;
  }
  const auto dir = node.find("dir");
  // The array and size tests must come before the indexing, which relies on both elements being
  // there.
  if (dir == node.end() || !dir->is_array() || dir->size() != 2 || !ReadFloat((*dir)[0], wave.dir.x, kDir) ||
      !ReadFloat((*dir)[1], wave.dir.y, kDir)) {
    error = Str(Field(where, "dir"), " is not a pair of numbers from ", kDir.min, " to ", kDir.max);
    return false;
  }
  if (!ReadNumber(node, "steepness", where, wave.steepness, error, {0, 10}) ||
      !ReadNumber(node, "waveLength", where, wave.waveLength, error, {0, 10000}) ||
      !ReadNumber(node, "waveUpSize", where, wave.waveUpSize, error, {-1000, 1000}))
    return false;
  // The range above lets 0 through, and a tiny value such as 1e-50 becomes 0 when narrowed to
  // float, so the stored float is tested. The wave sum would silently drop such a wave.
  if (wave.waveLength <= 0) {
    error = Field(where, "waveLength") + " must be above 0";
    return false;
  }
  return true;
}

bool ReadState(const Json& node, WaveSet& sea, std::string& error) {
  if (!node.is_object()) {
    error = "is neither null nor an object";
    return false;
  }
  if (!ReadNumber(node, "worldScale", "", sea.worldScale, error, {-100000, 100000}) ||
      !ReadNumber(node, "speedMultiplier", "", sea.speedMultiplier, error, {-100, 100}))
    return false;
  // Zero lies inside the allowed range but would make the wave sum return a flat sea, so it is
  // refused separately.
  if (sea.worldScale == 0) {
    error = "worldScale must not be 0";
    return false;
  }
  const auto waves = node.find("waves");
  if (waves == node.end() || !waves->is_array() || waves->size() != kWavesPerState) {
    error = Str("waves is not a list of ", kWavesPerState, " waves");
    return false;
  }
  // The slots must exist before ReadWave fills them in place, in file order.
  sea.waves.resize(kWavesPerState);
  for (std::size_t i = 0; i < kWavesPerState; ++i)
    if (!ReadWave((*waves)[i], Str("waves[", i, "]"), sea.waves[i], error)) return false;
  return true;
}

// The preset, or why not (empty when the preset is null on purpose).
std::optional<WaveSet> ReadSeaState(std::string_view json, std::string_view presetName, std::string& why) {
  const JsonText parsed = ParseJsonObject(json, "not a JSON object of presets");
  if (!parsed) {
    why = parsed.error;
    return std::nullopt;
  }
  const Json& root = parsed.value;
  const auto preset = root.find(presetName);
  if (preset == root.end()) {
    why = Str("no preset \"", presetName, "\"");
    return std::nullopt;
  }
  if (preset->is_null()) return std::nullopt;  // this preset keeps the current sea

  WaveSet sea;
  std::string error;
  if (!ReadState(*preset, sea, error)) {
    // The readers word their errors to follow the preset's name, as in: preset "SUNNY"
    // waves[1].dir is not a pair of numbers from -100 to 100.
    why = Str("preset \"", presetName, "\" ", error);
    return std::nullopt;
  }
  return sea;
}

void WarnSeaStays(std::string_view sourceName, std::string_view why) {
  LogWarning("sea states \"", sourceName, "\": ", why, "; the sea stays as it is");
}

}  // namespace

std::optional<WaveSet> ParseSeaState(std::string_view json, std::string_view presetName, std::string_view sourceName) {
  std::string why;
  std::optional<WaveSet> sea = ReadSeaState(json, presetName, why);
  if (!why.empty()) WarnSeaStays(sourceName, why);
  return sea;
}

std::optional<WaveSet> LoadSeaState(std::string_view presetName) {
  // The weather asks for its sea state at every change; a fault of the file is said
  // once, not at each of them.
  static std::mutex mutex;
  // Holds whole messages, and those about a preset contain its name, so two faulty presets get one
  // line each.
  static std::set<std::string, std::less<>> said;
  const auto once = [&](const std::string& line) {
    // Guards the shared set and is held through the logging; insert reports false for a line
    // already said.
    std::lock_guard lock(mutex);
    if (!said.insert(line).second) return;
    LogWarning(line);
  };
  const std::optional<std::string> text = Resources::LoadText(kResource);
  if (!text) {
    once(Str("sea states \"", kResource, "\" missing; the sea stays as it is"));
    return std::nullopt;
  }
  std::string why;
  std::optional<WaveSet> sea = ReadSeaState(*text, presetName, why);
  if (!why.empty()) once(Str("sea states \"", kResource, "\": ", why, "; the sea stays as it is"));
  return sea;
}

}  // namespace bm
