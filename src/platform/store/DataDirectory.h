#pragma once
// Where the player's data lives.
#include <filesystem>

namespace bm {

// The --data-dir folder when one was given, else $XDG_DATA_HOME/brinmoor, else
// $HOME/.local/share/brinmoor. Empty when none of them is known.
std::filesystem::path DataDirectory();

// Set from the command line; an empty path removes the override.
void SetDataDirectoryOverride(std::filesystem::path directory);

// <data directory>/progress.sqlite3, or empty when there is no data directory.
std::filesystem::path StoreFilePath();

}  // namespace bm
