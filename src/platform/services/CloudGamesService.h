#pragma once
// The client of a brinmoor-cloud server (HTTP with JSON; TLS when the address is
// https). Signing in exchanges the account's password for a session token, which
// is kept in a file only its owner may read and sent as "Authorization: Bearer";
// a token the server no longer takes is dropped (the player is then signed out).
// Tokens and passwords are never logged. The server keeps the version with the
// longest played time; a commit it refuses for that answers ConflictLost.
#include <atomic>
#include <map>
#include <mutex>

#include "platform/services/GamesService.h"
#include "platform/services/GamesServices.h"
#include "platform/services/ServiceAnswers.h"

namespace bm {

class CloudGamesService : public GamesService {
 public:
  explicit CloudGamesService(GamesServiceConfig config);

  bool HasLocalPlayer() const override { return !config_.account.empty(); }
  bool IsSignedIn() const override;
  void SignIn(SignInAnswer answer) override;
  std::string PlayerName() const override;
  std::optional<PlayerPicture> Picture() const override { return std::nullopt; }

  void Open(std::string name, DataSource source, ConflictResolution resolution, OpenAnswer answer) override;
  void Read(const SavedGameMetadata& game, ReadAnswer answer) override;
  void Commit(const SavedGameMetadata& game, SavedGameUpdate update, std::vector<std::uint8_t> data,
              CommitAnswer answer) override;

  struct Reply;

 private:
  Reply Request(const char* method, const std::string& path, const std::string& body, bool authorised);
  std::string Token() const;
  void DropToken();

  const GamesServiceConfig config_;
  mutable std::mutex mutex_;
  std::string token_;
  std::map<std::string, std::vector<std::uint8_t>> cache_;  // data of the last open, by name (worker only)
  ServiceWorker worker_;  // last: its thread ends before the rest goes
};

}  // namespace bm
