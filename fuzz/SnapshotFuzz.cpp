// The cloud snapshot of the preferences: UTF-16LE JSON bytes from the games service.
#include "FuzzInput.h"
#include "persistence/PlayerPrefsSnapshot.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bm::fuzz::QuietLog();
  bm::DecodedPlayerPrefs decoded = bm::DecodePlayerPrefsSnapshot({data, size});
  if (decoded.ok) bm::EncodePlayerPrefsSnapshot(decoded.prefs);
  return 0;
}
