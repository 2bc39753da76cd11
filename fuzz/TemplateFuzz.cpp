// Templates as the resource store reads them: parsed, then validated against the
// registered components and their fields.
#include "FuzzInput.h"
#include "platform/core/JsonText.h"
#include "platform/core/Template.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bm::fuzz::QuietLog();
  bm::JsonText parsed = bm::ParseJsonText(bm::fuzz::Text(data, size));
  if (!parsed) return 0;
  std::vector<std::string> warnings;
  bm::ValidateObjectTree(parsed.value, "assets/Fuzz/t.json", false, &warnings);
  return 0;
}
