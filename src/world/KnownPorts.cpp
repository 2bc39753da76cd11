/*
 * Lists port ids by walking a scene's JSON as plain data. KnownPortIds loads and checks the text,
 * puts the open-sea id first, then has CollectPorts search each top-level object and its
 * descendants, while PortIdOf turns anchor references into ids. An unusable scene gives nullopt;
 * malformed entries inside a usable one are skipped silently.
 */
#include "world/KnownPorts.h"

#include <algorithm>

#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace bm {
namespace {

constexpr std::string_view kOceanPortId = "Ocean_Europe";
constexpr std::string_view kGroupSuffix = "Ports";

// "#World/EuropePorts/Default" -> "Default_Europe"; empty when it is no port anchor.
std::string PortIdOf(std::string_view reference) {
  const auto last = reference.rfind('/');
  if (last == std::string_view::npos || last == 0) return {};
  const std::string_view port = reference.substr(last + 1);
  std::string_view group = reference.substr(0, last);
  // Keeps the last segment before the port: "#World/EuropePorts" becomes "EuropePorts", and a
  // group without a slash stays whole.
  group = group.substr(group.rfind('/') == std::string_view::npos ? 0 : group.rfind('/') + 1);
  // A group that is just "Ports" is refused too, since it would leave an empty region.
  if (port.empty() || !group.ends_with(kGroupSuffix) || group.size() == kGroupSuffix.size()) return {};
  group.remove_suffix(kGroupSuffix.size());
  return Str(port, "_", group);
}

void CollectPorts(const nlohmann::json& object, std::vector<std::string>& ids) {
  if (!object.is_object()) return;
  if (auto components = object.find("components"); components != object.end() && components->is_array())
    for (const auto& component : *components) {
      // The null JSON default lets a missing or non-string type compare unequal instead of
      // throwing.
      if (!component.is_object() || component.value("type", nlohmann::json()) != "EnvironmentSpawner") continue;
      const auto lists = component.find("listPorts");
      if (lists == component.end() || !lists->is_array()) continue;
      for (const auto& list : *lists) {
        const auto anchors = list.is_object() ? list.find("portTransform") : list.end();
        if (!list.is_object() || anchors == list.end() || !anchors->is_array()) continue;
        for (const auto& anchor : *anchors)
          if (anchor.is_string())
            if (std::string id = PortIdOf(anchor.get<std::string>()); !id.empty()) ids.push_back(std::move(id));
      }
    }
  if (auto children = object.find("children"); children != object.end() && children->is_array())
    for (const auto& child : *children) CollectPorts(child, ids);
}

}  // namespace

std::optional<std::vector<std::string>> KnownPortIds(std::string_view sceneName) {
  const std::string path = Str("scenes/", sceneName);
  const std::optional<std::string> text = Resources::LoadText(path);
  if (!text) return std::nullopt;  // reported by the resource store
  const JsonText parsed = ParseJsonText(*text);
  // The key must be known to exist before the lookup, because operator[] on a const JSON object
  // does not insert it.
  if (!parsed || !parsed.value.is_object() || !parsed.value.contains("objects") ||
      !parsed.value["objects"].is_array()) {
    LogWarning("assets/", path, ".json: ", parsed ? std::string("not a scene") : parsed.error,
               "; its ports are unknown");
    return std::nullopt;
  }
  // Seeded first, so a successful result is never empty; repeated anchors are kept as duplicates.
  std::vector<std::string> ids{std::string(kOceanPortId)};
  for (const auto& object : parsed.value["objects"]) CollectPorts(object, ids);
  return ids;
}

}  // namespace bm
