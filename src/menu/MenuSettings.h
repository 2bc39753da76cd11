#pragma once
// The menu's addresses, kept in menu-settings.json in the data directory so they
// can be changed without a new build: the game's store page (the rate window)
// and the address the cloud save pings to see whether it is online.
#include <string>

namespace bm {

struct MenuSettings {
  std::string storePage = "https://brinmoor.example/store";
  std::string pingAddress = "http://127.0.0.1:8733/ping";
};

// Reads the file; a missing file is written with the defaults, a malformed one or
// a wrong field is named in the log and the defaults stand in for what is wrong.
MenuSettings LoadMenuSettings();

}  // namespace bm
