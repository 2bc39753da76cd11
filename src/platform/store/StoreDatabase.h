#pragma once
// The SQLite file behind a KeyValueStore: one table of (key, kind, value) rows,
// read whole when the file is opened and written in one transaction per commit.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/store/StoreValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace bm {

class StoreDatabase {
 public:
  enum class Problem {
    None,
    Unreadable,   // the file is there but is no store we can read: corrupt, foreign, I/O error
    Unavailable,  // the file cannot be used now (cannot create, locked, disk full...)
  };
  struct Opened {
    std::unique_ptr<StoreDatabase> database;  // set when problem is None
    StoreEntries entries;                     // everything the file holds
    Problem problem = Problem::None;
    std::string reason;  // what went wrong, for the log
  };

  // Opens or creates the store file (its folder must exist) and reads all entries.
  static Opened Open(const std::filesystem::path& file);

  ~StoreDatabase();
  StoreDatabase(const StoreDatabase&) = delete;
  StoreDatabase& operator=(const StoreDatabase&) = delete;

  // Writes the changes in one transaction. On failure nothing is written and the
  // reason is returned.
  std::optional<std::string> Commit(const StoreChanges& changes);

 private:
  StoreDatabase() = default;

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* eraseAll_ = nullptr;
};

}  // namespace bm
