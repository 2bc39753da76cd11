/*
 * Starts from the defaults in MenuSettings and overwrites only the fields that the JSON file
 * supplies as strings, so the caller gets a value for both addresses whatever the file holds.
 */
#include "menu/MenuSettings.h"

#include <fstream>
#include <sstream>

#include "platform/core/Fields.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/store/DataDirectory.h"

namespace bm {

MenuSettings LoadMenuSettings() {
  MenuSettings settings;
  const auto file = DataDirectory() / "menu-settings.json";
  std::ifstream in(file);
  if (!in) {
    std::ofstream out(file);
    // A failed write is passed over silently; the defaults are returned either way.
    if (out) out << Json{{"storePage", settings.storePage}, {"pingAddress", settings.pingAddress}}.dump(1) << "\n";
    return settings;
  }
  std::stringstream text;
  text << in.rdbuf();
  const JsonText parsed = ParseJsonText(text.str());
  if (!parsed || !parsed.value.is_object()) {
    LogWarning("menu-settings.json in the data directory is not a JSON object",
               !parsed ? " (" + parsed.error + ")" : std::string(), "; the default addresses are used");
    return settings;
  }
  const Json& j = parsed.value;
  // The pointers lead into settings, so each key stands alone: a number under storePage keeps that
  // default while a string under pingAddress is still taken.
  for (auto [key, field] : {std::pair{"storePage", &settings.storePage}, std::pair{"pingAddress", &settings.pingAddress}}) {
    if (!j.contains(key)) continue;
    if (j[key].is_string()) *field = j[key].get<std::string>();
    else LogWarning("menu-settings.json: \"", key, "\" should be a text; the default is used");
  }
  return settings;
}

}  // namespace bm
