#pragma once
// The storage for a service that outgrows one machine: a PostgreSQL database given
// by a libpq connection string ("postgresql://…" or "host=… dbname=…"). The same
// tables as the SQLite file; each commit is one statement, so it is atomic and two
// servers on one database keep the played-time rule between them.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "cloud/CloudStorage.h"

struct pg_conn;

namespace bm::cloud {

class PostgresCloudStorage final : public CloudStorage {
public:
  // Connects and creates the tables when they are missing. Throws
  // std::runtime_error with the server's reason; the connection string itself
  // (it may hold a password) is never part of a message.
  explicit PostgresCloudStorage(const std::string& connection, int connections = 16);
  ~PostgresCloudStorage() override;
  PostgresCloudStorage(const PostgresCloudStorage&) = delete;
  PostgresCloudStorage& operator=(const PostgresCloudStorage&) = delete;

  bool CreateAccount(const std::string& name, const std::string& passwordHash) override;
  std::optional<Account> FindAccount(const std::string& name) override;
  void RecordFailedSignIn(std::int64_t accountId, std::int64_t signInAllowedAtMs) override;
  void ClearFailedSignIns(std::int64_t accountId) override;
  void AddToken(const std::string& tokenHash, std::int64_t accountId, std::int64_t expiresAtMs) override;
  std::optional<std::int64_t> AccountOfToken(const std::string& tokenHash, std::int64_t nowMs) override;
  void RevokeToken(const std::string& tokenHash) override;
  std::optional<SavedGame> ReadGame(std::int64_t accountId, const std::string& name) override;
  CommitOutcome CommitGame(std::int64_t accountId, const std::string& name, const SavedGame& game) override;

  class Lease;

private:
  // The server answers on many threads; each request borrows a connection of its
  // own for the length of its statement.
  pg_conn* Borrow();
  void Return(pg_conn* conn);

  std::string connection_;
  std::mutex mutex_;
  std::condition_variable returned_;
  std::vector<pg_conn*> idle_;
  int open_ = 0;
  int most_;
};

}  // namespace bm::cloud
