#include "platform/store/DataDirectory.h"

#include <cstdlib>
#include <system_error>

namespace bm {
namespace {

std::filesystem::path& Override() {
  static std::filesystem::path directory;
  return directory;
}

// Unset, empty and relative values are ignored, as the XDG base directory rules say.
std::filesystem::path AbsoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return {};
  std::filesystem::path path(value);
  return path.is_absolute() ? path : std::filesystem::path();
}

}  // namespace

std::filesystem::path DataDirectory() {
  if (!Override().empty()) return Override();
  if (auto xdg = AbsoluteFromEnvironment("XDG_DATA_HOME"); !xdg.empty()) return xdg / "brinmoor";
  if (auto home = AbsoluteFromEnvironment("HOME"); !home.empty())
    return home / ".local" / "share" / "brinmoor";
  return {};
}

void SetDataDirectoryOverride(std::filesystem::path directory) {
  std::error_code error;
  if (!directory.empty()) {
    // Made absolute now, so a later change of working folder does not move the data.
    std::filesystem::path absolute = std::filesystem::absolute(directory, error);
    if (!error) directory = std::move(absolute);
  }
  Override() = std::move(directory);
}

std::filesystem::path StoreFilePath() {
  const std::filesystem::path directory = DataDirectory();
  return directory.empty() ? directory : directory / "progress.sqlite3";
}

}  // namespace bm
