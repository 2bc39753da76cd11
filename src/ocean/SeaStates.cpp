#include "ocean/SeaStates.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace bm {
namespace {

constexpr std::string_view kResource = "weather/SeaStates";
constexpr std::size_t kWavesPerState = 3;

using Json = nlohmann::json;

// Where a value sits in a preset, for messages: "worldScale", "waves[1].dir".
std::string Field(const std::string& parent, std::string_view key) {
  return parent.empty() ? std::string(key) : Str(parent, ".", key);
}

bool ReadFloat(const Json& value, float& out) {
  if (!value.is_number()) return false;
  out = value.get<float>();
  return std::isfinite(out);
}

// Reads a finite number member; on failure describes the fault in `error`.
bool ReadNumber(const Json& object, std::string_view key, const std::string& parent, float& out, std::string& error) {
  const auto it = object.find(key);
  if (it != object.end() && ReadFloat(*it, out)) return true;
  error = Field(parent, key) + " is missing or not a finite number";
  return false;
}

bool ReadWave(const Json& node, const std::string& where, Wave& wave, std::string& error) {
  if (!node.is_object()) {
    error = where + " is not an object";
    return false;
  }
  const auto dir = node.find("dir");
  if (dir == node.end() || !dir->is_array() || dir->size() != 2 || !ReadFloat((*dir)[0], wave.dir.x) ||
      !ReadFloat((*dir)[1], wave.dir.y)) {
    error = Field(where, "dir") + " is not a pair of numbers";
    return false;
  }
  if (!ReadNumber(node, "steepness", where, wave.steepness, error) ||
      !ReadNumber(node, "waveLength", where, wave.waveLength, error) ||
      !ReadNumber(node, "waveUpSize", where, wave.waveUpSize, error))
    return false;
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
  if (!ReadNumber(node, "worldScale", "", sea.worldScale, error) ||
      !ReadNumber(node, "speedMultiplier", "", sea.speedMultiplier, error))
    return false;
  if (sea.worldScale == 0) {
    error = "worldScale must not be 0";
    return false;
  }
  const auto waves = node.find("waves");
  if (waves == node.end() || !waves->is_array() || waves->size() != kWavesPerState) {
    error = Str("waves is not a list of ", kWavesPerState, " waves");
    return false;
  }
  sea.waves.resize(kWavesPerState);
  for (std::size_t i = 0; i < kWavesPerState; ++i)
    if (!ReadWave((*waves)[i], Str("waves[", i, "]"), sea.waves[i], error)) return false;
  return true;
}

}  // namespace

std::optional<WaveSet> ParseSeaState(std::string_view json, std::string_view presetName, std::string_view sourceName) {
  auto reject = [&](const auto&... what) -> std::optional<WaveSet> {
    LogWarning("sea states \"", sourceName, "\": ", what..., "; the sea stays as it is");
    return std::nullopt;
  };
  const Json root = Json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) return reject("not valid JSON");
  if (!root.is_object()) return reject("not a JSON object of presets");
  const auto preset = root.find(presetName);
  if (preset == root.end()) return reject("no preset \"", presetName, "\"");
  if (preset->is_null()) return std::nullopt;  // this preset keeps the current sea

  WaveSet sea;
  std::string error;
  if (!ReadState(*preset, sea, error)) return reject("preset \"", presetName, "\" ", error);
  return sea;
}

std::optional<WaveSet> LoadSeaState(std::string_view presetName) {
  const std::optional<std::string> text = Resources::LoadText(kResource);
  if (!text) {
    LogWarning("sea states \"", kResource, "\" missing; the sea stays as it is");
    return std::nullopt;
  }
  return ParseSeaState(*text, presetName, kResource);
}

}  // namespace bm
