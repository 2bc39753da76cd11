#pragma once
// Keeping the bytes of a store file that cannot be read: it holds the player's
// progress, so it is moved aside for a later rescue rather than overwritten.
#include <filesystem>
#include <string>

namespace bm {

struct MovedAside {
  std::filesystem::path to;  // empty when the file could not be moved
  std::string error;         // why, when it could not
};

// Renames `file` to "<file>.corrupt-<local date and time>" in the same folder (with a
// number added should that name be taken), together with SQLite's journal files.
MovedAside MoveCorruptFileAside(const std::filesystem::path& file);

}  // namespace bm
