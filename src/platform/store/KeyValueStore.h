#pragma once
// The persistent key-value store: 32-bit integers, 32-bit floats and UTF-8 texts by
// text key, kept in an SQLite file. Writes and deletes stay in memory (reads see
// them) until Flush() commits them all in one transaction.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/store/StoreValue.h"

namespace bm {

class StoreDatabase;

class KeyValueStore {
 public:
  // The store kept in `file`, creating its folders and the file as needed. A file
  // that cannot be read is moved aside to "<file>.corrupt-<timestamp>" and a fresh
  // store starts; when no file can be used at all the store lives in memory only.
  // Every such case is logged; a usable store always comes back.
  static std::unique_ptr<KeyValueStore> Open(std::filesystem::path file);
  // A store without a file; Flush() succeeds and keeps nothing past the process.
  static std::unique_ptr<KeyValueStore> InMemory();

  // Unflushed changes are dropped, as when the process dies.
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // A key holds one type at a time; reading it as another type gives `def`.
  std::int32_t GetInt(std::string_view key, std::int32_t def) const;
  float GetFloat(std::string_view key, float def) const;
  std::string GetString(std::string_view key, std::string_view def) const;
  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);  // read back bit-exact
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Commits every pending change in one transaction. On failure logs an error,
  // keeps the changes pending so that a later flush retries, and returns false.
  bool Flush();
  // The last flush of a run: the same, but a failure is reported as final.
  bool FlushBeforeExit();

  // Whether flushed values outlive the process (false in memory).
  bool IsPersistent() const { return database_ != nullptr; }
  // The store's file; empty in memory.
  const std::filesystem::path& File() const { return file_; }

 private:
  KeyValueStore(std::filesystem::path file, std::unique_ptr<StoreDatabase> database,
                StoreEntries committed);
  bool Commit(std::string_view onFailure);
  const StoreValue* Find(std::string_view key) const;
  void Set(std::string_view key, StoreValue value);

  std::filesystem::path file_;
  std::unique_ptr<StoreDatabase> database_;
  StoreEntries committed_;  // what the file holds
  StoreChanges pending_;    // what the next flush writes
};

}  // namespace bm
