#pragma once
// Builds a scene from assets/scenes/<name>.json: {"objects": [ ...object trees... ]}.
#include <string>

namespace bm {

class Engine;

// Creates the scene's objects in `engine`; false (with a log line) when the scene
// file is missing or malformed, in which case nothing is created.
bool BuildScene(Engine& engine, const std::string& name);

}  // namespace bm
