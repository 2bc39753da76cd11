// The sea states of the weather presets (JSON), and the wave field they set.
#include <array>

#include "FuzzInput.h"
#include "ocean/SeaStates.h"
#include "ocean/WaveSum.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bm::fuzz::QuietLog();
  const std::string_view text = bm::fuzz::Text(data, size);
  for (const char* preset : {"SUNNY", "STORMY", "DEFAULT"})
    if (auto sea = bm::ParseSeaState(text, preset, "Fuzz")) bm::WaveSurfacePoint(*sea, bm::Vec3(120, 0, -40), 3.5f);
  return 0;
}
