#pragma once
// The port ids a voyage may start from, as the game scene's world lays them out:
// each anchor of the world spawner's port lists, "#World/<region>Ports/<port>",
// gives "<port>_<region>"; "Ocean_Europe" is the open-sea start. Read from the
// scene file without building it, so the command line can check a port before
// anything is stored or loaded.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bm {

// In the order of the file; std::nullopt (with a warning) when the scene cannot be read.
std::optional<std::vector<std::string>> KnownPortIds(std::string_view sceneName = "GameScene");

}  // namespace bm
