#pragma once
// Where cloud saves go, kept in cloud-settings.json in the data directory (written
// with the defaults when missing): off, a folder of the player's choosing (a
// synced folder serves as the cloud; the player's name and picture then come from
// profile.json beside the settings), or a brinmoor-cloud server with an account.
//
//   {"service": "server", "server": "http://127.0.0.1:8750", "account": "ann",
//    "password": "...", "createAccount": true}
//
// A password is used once: the first sign-in exchanges it for a session kept in
// cloud-session (readable by its owner only) and takes it out of the file again.
#include <string>

#include "platform/services/GamesServices.h"

namespace bm {

struct CloudSettings {
  GamesServiceConfig service;
  // The address the connection check pings: the server's, or else the menu's
  // "pingAddress" setting.
  std::string pingAddress;
};

// Reads the file; a malformed file or field is named in the log and the default
// (off) stands in for it.
CloudSettings LoadCloudSettings();

// Takes the password (and the request to open the account) out of the file, after
// a sign-in has given the game a session.
void ForgetCloudPassword();

}  // namespace bm
