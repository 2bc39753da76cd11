/*
 * Reads the table of orbit limits on the first lookup and answers later ones from memory. An
 * unusable file gives an empty table, while a malformed view is skipped alone, so a lookup for a
 * vessel left out returns nullopt.
 */
#include "camera/CameraViews.h"

#include <map>
#include <string>

#include "platform/core/Fields.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace bm {
namespace {

constexpr const char* kResource = "Utils/CameraViews";

// The transparent comparator lets find() take a string_view without building a string.
std::map<std::string, OrbitLimits, std::less<>> ReadTable() {
  std::map<std::string, OrbitLimits, std::less<>> table;
  auto text = Resources::LoadText(kResource);
  if (!text) return table;  // reported by the resource store
  const JsonText parsed = ParseJsonText(*text);
  const Json& j = parsed.value;
  const std::string file = std::string("assets/") + kResource + ".json";
  if (!parsed || !j.is_object() || !j.contains("views") || !j["views"].is_array()) {
    LogWarning(file, ": ", parsed ? std::string("expected {\"views\": [...]}") : parsed.error,
               "; every vessel keeps the default camera distance");
    return table;
  }
  for (const Json& v : j["views"]) {
    const Json* bounds = v.is_object() && v.contains("targetDistanceBounds") ? &v["targetDistanceBounds"] : nullptr;
    const Json* look = v.is_object() && v.contains("lookTargetOffsetYDefault") ? &v["lookTargetOffsetYDefault"] : nullptr;
    // The order matters: a null bounds or look, which includes a view that is no object, ends the
    // test before anything is dereferenced or indexed. Bounds must be integers; look heights may
    // be fractional.
    if (!bounds || !look || !v.contains("vessels") || !v["vessels"].is_array() || !bounds->is_array() ||
        bounds->size() != 2 || !(*bounds)[0].is_number_integer() || !(*bounds)[1].is_number_integer() ||
        !look->is_array() || look->size() != 2 || !(*look)[0].is_number() || !(*look)[1].is_number()) {
      LogWarning(file, ": skipping a view that lacks vessels, targetDistanceBounds [min, max] or "
                       "lookTargetOffsetYDefault [near, far]");
      continue;
    }
    OrbitLimits view;
    view.targetDistanceBounds = {(*bounds)[0].get<int>(), (*bounds)[1].get<int>()};
    view.lookTargetOffsetYDefault = {(*look)[0].get<float>(), (*look)[1].get<float>()};
    // emplace keeps the first entry, so a vessel listed in two views gets the earlier one. Ids
    // that are not strings are passed over without a warning.
    for (const Json& id : v["vessels"])
      if (id.is_string()) table.emplace(id.get<std::string>(), view);
  }
  return table;
}

}  // namespace

std::optional<OrbitLimits> OrbitLimitsOf(std::string_view vesselId) {
  // Built once per run, so later changes to the resource are not picked up.
  static const auto table = ReadTable();
  if (auto it = table.find(vesselId); it != table.end()) return it->second;
  return std::nullopt;
}

}  // namespace bm
