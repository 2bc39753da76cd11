#pragma once
// The ports a voyage can start from, as the game scene lists them.
#include <string>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/Resources.h"

namespace bm::testing {

// The port ids of the world ("Default_Europe", ...): each port under a region's
// "<Region>Ports" group of the World object. Empty when the scene cannot be read.
inline std::vector<std::string> PortIds() {
  std::vector<std::string> ids;
  const auto text = Resources::LoadText("scenes/GameScene");
  if (!text) return ids;
  const Json scene = Json::parse(*text, nullptr, false);
  if (!scene.is_object()) return ids;
  for (const Json& o : scene["objects"])
    if (o["name"] == "World")
      for (const Json& group : o["children"])
        if (std::string name = group["name"]; name.ends_with("Ports"))
          for (const Json& port : group["children"])
            ids.push_back(port["name"].get<std::string>() + "_" + name.substr(0, name.size() - 5));
  return ids;
}

}  // namespace bm::testing
