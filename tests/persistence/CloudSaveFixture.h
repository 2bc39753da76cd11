#pragma once
// The menu's cloud save on the real menu scene, with the folder games service
// (saved games as files in a folder, the player from profile.json) and a listening
// socket on 127.0.0.1 as the address the connection check pings. "Devices" are
// stores of their own over one data folder: one player's settings and one
// saved-games folder.
#include <filesystem>
#include <fstream>
#include <string>

#include "persistence/PlayGamesManager.h"
#include "persistence/PlayerPrefsManager.h"
#include "persistence/PlayerPrefsSnapshot.h"
#include "platform/core/Fields.h"
#include "platform/services/GamesServices.h"
#include "platform/services/SavedGameFile.h"
#include "platform/store/DataDirectory.h"
#include "platform/ui/Text.h"
#include "scene/BootFixture.h"
#include "store/TempDir.h"
#include "support/LoopbackListener.h"

namespace bm::test {

struct CloudSave : BootFixture {
  TempDir data;
  std::filesystem::path saves = data / "synced";
  LoopbackListener online;
  int connectionChanges = 0;
  bool lastConnection = false;

  CloudSave() {
    SetDataDirectoryOverride(data.path());
    std::filesystem::create_directories(saves);
    std::ofstream(data / "menu-settings.json")
        << Json{{"storePage", ""}, {"pingAddress", "127.0.0.1:" + std::to_string(online.port())}}.dump();
    Settings({{"service", "folder"}, {"folder", "synced"}});
    Profile("Ann");
    PlayGamesManager::OnConnectionChange.Subscribe(this, [this](bool c) {
      ++connectionChanges;
      lastConnection = c;
    });
  }
  ~CloudSave() override {
    PlayGamesManager::OnConnectionChange.Unsubscribe(this);
    GamesServices::Reset();
    SetDataDirectoryOverride("");
  }
  void Settings(const Json& j) { std::ofstream(data / "cloud-settings.json") << j.dump(); }
  void Profile(const std::string& name) { std::ofstream(data / "profile.json") << Json{{"name", name}}.dump(); }
  // A device of its own: a fresh store.
  void NewDevice() { SetStore(KeyValueStore::InMemory()); }
  // Opens the menu, runs it to the first connection result (after its fade to
  // clear) and then for that long.
  PlayGamesManager* Open(double seconds) {
    const int before = connectionChanges;
    EXPECT_TRUE(Boot("MenuScene"));
    for (int frame = 0; frame < 300 && connectionChanges == before; ++frame) Frames(1);
    EXPECT_GT(connectionChanges, before) << "no connection result";
    Run(seconds);
    return PlayGamesManager::instance.get();
  }
  void Run(double seconds) { Frames(static_cast<int>(seconds * 30 + 0.5)); }
  std::string Status() { return Text(&PlayGamesManager::textCloudSave); }
  std::string Name() { return Text(&PlayGamesManager::textUsername); }
  std::string Text(Ref<bm::Text> PlayGamesManager::*field) {
    PlayGamesManager* m = PlayGamesManager::instance.get();
    return m && (m->*field).get() ? (m->*field).get()->text : "<none>";
  }
  std::filesystem::path SavedGame() const { return saves / "GameData.brinmoor-save"; }
  // The progress the saved game holds, as a fresh device would take it.
  AllPlayerPrefs Cloud() {
    const SavedGameFileRead read = ReadSavedGameFile(SavedGame());
    EXPECT_EQ(read.status, ServiceStatus::Success) << read.error;
    return DecodePlayerPrefsSnapshot(read.game.data).prefs;
  }
  static int CloudInt(const AllPlayerPrefs& prefs, const std::string& key) {
    for (const auto& p : prefs.intPrefs)
      if (p.key == key) return p.value;
    return -1;
  }
  int Warnings(const std::string& part) {
    int n = 0;
    for (const auto& line : log) n += line.find(part) != std::string::npos;
    return n;
  }
};

}  // namespace bm::test
