// The ship and mission catalogues (XML), each reader on the same bytes.
#include "FuzzInput.h"
#include "catalogue/MissionContainer.h"
#include "catalogue/ShipContainer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bm::fuzz::QuietLog();
  const std::string_view text = bm::fuzz::Text(data, size);
  if (auto ships = bm::ShipContainer::Parse(text, "Fuzz"))
    for (const bm::ShipItem& s : ships->ships) ships->Find(s.name);
  if (auto missions = bm::MissionContainer::Parse(text, "Fuzz"))
    for (int i = -1; i <= missions->Count(); ++i) missions->At(i);
  return 0;
}
