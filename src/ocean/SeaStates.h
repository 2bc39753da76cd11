#pragma once
// The sea state of each weather preset, read from the resource "weather/SeaStates"
// (assets/weather/SeaStates.json): an object keyed by preset name ("SUNNY" ...
// "LIGHTNING", "DEFAULT"), each value either null or
//
//   { "worldScale": -900, "speedMultiplier": 0.05,
//     "waves": [ { "steepness": 1, "waveLength": 0.2, "dir": [1, 0], "waveUpSize": 40 },
//                ... exactly three waves ... ] }
//
// A null preset (DEFAULT) leaves the sea as it is.
#include <optional>
#include <string_view>

#include "ocean/WaveSettings.h"

namespace bm {

// The three waves and both settings of a preset. std::nullopt means "leave the
// sea as it is": either the preset is null in the file, or the file is missing,
// malformed or lacks the preset, which is logged as a warning naming the fault.
std::optional<WaveSet> LoadSeaState(std::string_view presetName);

// The same from JSON text; `sourceName` names the text in warnings.
std::optional<WaveSet> ParseSeaState(std::string_view json, std::string_view presetName, std::string_view sourceName);

}  // namespace bm
