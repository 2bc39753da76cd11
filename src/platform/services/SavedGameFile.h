#pragma once
// One saved game on disk: JSON {"name", "playedTimeMs", "description",
// "savedAtMs", "data" (base64)}, written whole through a temporary file.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/GamesService.h"

namespace bm {

// Larger than any snapshot of this game by far: a bigger file or answer is not a
// saved game of ours, and is not read into memory.
inline constexpr std::size_t kLargestSavedGameBytes = 16 * 1024 * 1024;

struct SavedGameFile {
  SavedGameMetadata metadata;
  std::int64_t savedAtMs = 0;
  std::vector<std::uint8_t> data;
};

struct SavedGameFileRead {
  ServiceStatus status = ServiceStatus::Success;
  bool exists = false;
  SavedGameFile game;
  std::string error;  // for the log, when the status is no success
};

// `withData` false reads the metadata alone (the data must be there as text,
// but is not decoded): what an open needs.
SavedGameFileRead ReadSavedGameFile(const std::filesystem::path& file, bool withData = true);
// Temporary file, fsync, rename, fsync of the folder; "" or what failed.
std::string WriteSavedGameFile(const std::filesystem::path& file, const SavedGameFile& game);

}  // namespace bm
