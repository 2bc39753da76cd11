// The key bindings (assets/Input/Bindings.json): read, and each binding asked
// whether it is down with every key, pad button and axis held, and for the keys
// the help overlay shows.
#include "FuzzInput.h"
#include "platform/input/Bindings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bm::fuzz::QuietLog();
  const bm::BindingSet set = bm::ParseBindings(bm::fuzz::Text(data, size));
  bm::InputFrame all;
  all.keys.set();
  all.padButtons.set();
  all.padAxes.fill(-1);
  for (const bm::Binding& binding : set.bindings) {
    binding.Down(all);
    binding.Down(bm::InputFrame{});
    binding.KeyText();
  }
  return 0;
}
