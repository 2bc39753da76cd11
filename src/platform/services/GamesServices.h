#pragma once
// The platform's active games service, made from its settings: none, saved games
// as files in a folder of the player's choosing (a synced folder serves as the
// cloud), or a brinmoor-cloud server over HTTP(S).
#include <filesystem>
#include <memory>
#include <string>

#include "platform/services/GamesService.h"

namespace bm {

enum class GamesServiceKind { Off, Folder, Server };

struct GamesServiceConfig {
  GamesServiceKind kind = GamesServiceKind::Off;
  // Folder: where the saved games go, and the local player's profile
  // ({"name": ..., "picture": PNG file}).
  std::filesystem::path folder;
  std::filesystem::path profileFile;
  // Server: "http://HOST:PORT" or "https://HOST:PORT", the account, a password to
  // sign in with when there is no session yet (and whether to open the account
  // first), a certificate to trust for https, and the file the session token is
  // kept in (readable by its owner only).
  std::string server;
  std::string account;
  std::string password;
  bool createAccount = false;
  std::filesystem::path caCertificate;
  std::filesystem::path sessionFile;

  // Same service (the password and the account opening only get it started).
  bool SameService(const GamesServiceConfig& o) const {
    return kind == o.kind && folder == o.folder && profileFile == o.profileFile && server == o.server &&
           account == o.account && caCertificate == o.caCertificate && sessionFile == o.sessionFile;
  }
};

namespace GamesServices {

// Makes the service of `config` the active one, unless the active one is that
// service already (it then keeps its session). Off leaves none active.
void Activate(const GamesServiceConfig& config);
// The active service, or null.
GamesService* Active();
// Drops the active service (tests, and the end of the program).
void Reset();

}  // namespace GamesServices

}  // namespace bm
