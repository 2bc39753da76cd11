// Scenes as the scene loader reads them: {"objects": [...]}, every object tree
// validated against the registered components and their fields.
#include "FuzzInput.h"
#include "platform/core/Engine.h"
#include "platform/core/JsonText.h"
#include "platform/core/Template.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bm::fuzz::QuietLog();
  bm::JsonText parsed = bm::ParseJsonText(bm::fuzz::Text(data, size));
  if (!parsed || !parsed.value.is_object()) return 0;
  auto objects = parsed.value.find("objects");
  if (objects == parsed.value.end() || !objects->is_array()) return 0;
  std::vector<std::string> warnings;
  bm::ValidateObjectTree(*objects, "assets/scenes/Fuzz.json", true, &warnings);
  return 0;
}
