// Recorded input (--replay files), read and played back for the frames it covers.
#include "FuzzInput.h"
#include "platform/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bm::fuzz::QuietLog();
  bm::InputScript script = bm::ParseInputScript(bm::fuzz::Text(data, size));
  bm::InputScriptPlayer player(std::move(script));
  bm::InputFrame frame;
  // Bounded however far the script's frame numbers run.
  for (int i = 0; i < 64; ++i) player.Next(frame);
  return 0;
}
