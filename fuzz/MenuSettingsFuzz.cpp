// The menu's settings (menu-settings.json in the data directory), read as the menu
// reads them, from the file, and the ping address they give parsed as the
// connection check parses it.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzInput.h"
#include "menu/MenuSettings.h"
#include "platform/services/Network.h"
#include "platform/store/DataDirectory.h"

namespace {

// A data directory of this run's own, removed when the run ends.
struct FuzzDataDirectory {
  std::filesystem::path path;
  FuzzDataDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brinmoor-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    path = pattern;
    bm::SetDataDirectoryOverride(path);
  }
  ~FuzzDataDirectory() {
    std::error_code error;
    std::filesystem::remove_all(path, error);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bm::fuzz::QuietLog();
  const std::string_view text = bm::fuzz::Text(data, size);
  static const FuzzDataDirectory folder;
  std::ofstream(folder.path / "menu-settings.json", std::ios::binary | std::ios::trunc)
      .write(text.data(), static_cast<std::streamsize>(text.size()));
  const bm::MenuSettings settings = bm::LoadMenuSettings();
  bm::ServiceAddress address;
  std::string error;
  bm::ParseServiceAddress(settings.pingAddress, address, error);
  return 0;
}
