#pragma once
// What the games-service server keeps: accounts, sign-in tokens and each
// player's saved games. The server's rules (who may read what, the played-time
// conflict rule, slowing failed sign-ins) live in the server; a storage only keeps
// the records and makes each commit atomic.
#include <cstdint>
#include <optional>
#include <string>

namespace bm::cloud {

struct Account {
  std::int64_t id = 0;
  std::string passwordHash;      // a crypto_pwhash_str string: salt and limits inside
  int failedSignIns = 0;         // since the last successful sign-in
  std::int64_t signInAllowedAtMs = 0;  // failed sign-ins push this forward
};

struct SavedGame {
  std::string data;              // the game's bytes, as committed
  std::int64_t playedTimeMs = 0;
  std::string description;
  std::int64_t savedAtMs = 0;    // server time of the commit
};

enum class CommitOutcome { Committed, ShorterPlayedTime };

class CloudStorage {
public:
  virtual ~CloudStorage() = default;

  // False when the name is taken.
  virtual bool CreateAccount(const std::string& name, const std::string& passwordHash) = 0;
  virtual std::optional<Account> FindAccount(const std::string& name) = 0;
  virtual void RecordFailedSignIn(std::int64_t accountId, std::int64_t signInAllowedAtMs) = 0;
  virtual void ClearFailedSignIns(std::int64_t accountId) = 0;

  // Tokens are kept only as hashes.
  virtual void AddToken(const std::string& tokenHash, std::int64_t accountId, std::int64_t expiresAtMs) = 0;
  virtual std::optional<std::int64_t> AccountOfToken(const std::string& tokenHash, std::int64_t nowMs) = 0;
  virtual void RevokeToken(const std::string& tokenHash) = 0;

  virtual std::optional<SavedGame> ReadGame(std::int64_t accountId, const std::string& name) = 0;
  // One transaction: refuses (and keeps the stored version) when the stored played
  // time is longer than the new one.
  virtual CommitOutcome CommitGame(std::int64_t accountId, const std::string& name, const SavedGame& game) = 0;
};

}  // namespace bm::cloud
