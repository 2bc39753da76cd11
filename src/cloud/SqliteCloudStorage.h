#pragma once
// The default storage: one SQLite file, created with its tables on first open.
// WAL journal with full syncs, so a killed server leaves the last committed
// version of every saved game readable.
#include <memory>
#include <mutex>
#include <string>

#include "cloud/CloudStorage.h"

struct sqlite3;

namespace bm::cloud {

class SqliteCloudStorage final : public CloudStorage {
public:
  // Throws std::runtime_error when the file cannot be opened or set up.
  explicit SqliteCloudStorage(const std::string& file);
  ~SqliteCloudStorage() override;
  SqliteCloudStorage(const SqliteCloudStorage&) = delete;
  SqliteCloudStorage& operator=(const SqliteCloudStorage&) = delete;

  bool CreateAccount(const std::string& name, const std::string& passwordHash) override;
  std::optional<Account> FindAccount(const std::string& name) override;
  void RecordFailedSignIn(std::int64_t accountId, std::int64_t signInAllowedAtMs) override;
  void ClearFailedSignIns(std::int64_t accountId) override;
  void AddToken(const std::string& tokenHash, std::int64_t accountId, std::int64_t expiresAtMs) override;
  std::optional<std::int64_t> AccountOfToken(const std::string& tokenHash, std::int64_t nowMs) override;
  void RevokeToken(const std::string& tokenHash) override;
  std::optional<SavedGame> ReadGame(std::int64_t accountId, const std::string& name) override;
  CommitOutcome CommitGame(std::int64_t accountId, const std::string& name, const SavedGame& game) override;

private:
  void Exec(const char* sql);
  // One connection shared by the server's threads; statements are short.
  std::mutex mutex_;
  sqlite3* db_ = nullptr;
};

}  // namespace bm::cloud
