// The clip recipes of the sounds (JSON), each rendered as the game's worker would.
// Rendering a long clip is slow by nature, so each input gets a second of work and
// is then cancelled, as the game cancels at exit; what is looked for is a crash,
// undefined behaviour or memory running away, not a slow recipe.
#include <chrono>

#include "FuzzInput.h"
#include "platform/audio/Synth.h"
#include "platform/core/JsonText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bm::fuzz::QuietLog();
  const bm::JsonText parsed = bm::ParseJsonText(bm::fuzz::Text(data, size));
  if (!parsed || !parsed.value.is_object()) return 0;
  const auto clips = parsed.value.find("clips");
  if (clips == parsed.value.end() || !clips->is_object()) return 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  const auto late = [&] { return std::chrono::steady_clock::now() > deadline; };
  for (const auto& [name, recipe] : clips->items()) {
    std::string error;
    bm::synth::Render(recipe, 8000, 1, error, late);
    if (late()) break;
  }
  return 0;
}
