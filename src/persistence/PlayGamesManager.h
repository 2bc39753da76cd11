#pragma once
// The cloud save of the menu: watches the connection (every connectionRate
// seconds and after each fade to clear), signs the player in to the games
// service, shows the player's name and picture and a status line, and copies
// progress between the device and the saved game "GameData": a device that has
// never completed a cloud load loads (merging in the progress it lacks), and from
// then on saves (merging in the cloud's first, so neither side's progress is
// lost). Only one save or load runs at a time.
//
// Every answer of the games service reaches this component only while it lives.
#include <cstdint>
#include <string>
#include <vector>

#include "persistence/CloudSettings.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Event.h"
#include "platform/services/GamesService.h"

namespace bm {

class Image;
class Text;

class PlayGamesManager : public Component {
  BM_COMPONENT(PlayGamesManager)
 public:
  static inline Ref<PlayGamesManager> instance;
  static inline Event<bool> OnConnectionChange;  // isConnected
  static constexpr const char* dataFileName = "GameData";
  // The interface picture the player's own picture is shown as.
  static constexpr const char* kPlayerPicture = "@player";

  Ref<Image> spriteUser;  // the default picture
  Ref<Image> imgUser;
  Ref<Text> textUsername;
  Ref<Text> textCloudSave;
  bool isConnected = true;
  bool canCheck = true;
  int timeOut = 5;  // one-second polls for the player's name and picture
  bool getUserNameRunning = false, getUserImageRunning = false;
  float connectionRate = 5, connectionTime = 0;
  bool isGettingConnection = false;

  template <class V>
  void VisitFields(V& v) {
    v("spriteUser", spriteUser);
    v("imgUser", imgUser);
    v("textUsername", textUsername);
    v("textCloudSave", textCloudSave);
    v("timeOut", timeOut, Range{0, 60});
    v("connectionRate", connectionRate, Range{0.1, 3600});
  }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Login();
  void SaveToCloud();
  void LoadFromCloud();
  bool isProcessing() const { return isProcessing_; }
  // cloud-settings.json as this menu visit read it.
  const CloudSettings& settings() const { return settings_; }

 private:
  void FadeInDone(const std::string& tag);
  void StartCheck();
  void InternetChecked(bool connected);
  void SignedIn(bool yes);
  void FetchNameAndPicture();
  void ShowPicture(const Image* look);
  // The player's picture on the badge, from the file the service names; false
  // (logged) when it cannot be read, and the default picture stays.
  bool ShowPlayerPicture(const PlayerPicture& picture);
  Routine GetUserName();
  Routine GetUserImage();
  // Starts a transfer: opens the saved game and hands the answer to `opened`.
  void OpenSavedGame(void (PlayGamesManager::*opened)(ServiceStatus, const SavedGameMetadata&));
  // The service to go on with after an answer; null when the answer failed, which
  // ends the transfer with `failure` in the log.
  GamesService* ServiceAfter(ServiceStatus status, const char* failure);
  Routine CloudSave();
  Routine CloudLoad();
  void SaveOpened(ServiceStatus status, const SavedGameMetadata& game);
  void SaveRead(ServiceStatus status, const SavedGameMetadata& game, const std::vector<std::uint8_t>& bytes);
  void SaveCommitted(ServiceStatus status);
  void LoadOpened(ServiceStatus status, const SavedGameMetadata& game);
  void LoadRead(ServiceStatus status, const std::vector<std::uint8_t>& bytes);
  void ShowRestoredProgress(bool missionsChanged);

  CloudSettings settings_;
  std::string refusedPicture_;  // the player's picture file that could not be shown
  bool isProcessing_ = false;
  bool transferSucceeded_ = false;
  bool progressChanged_ = false;
  std::vector<std::uint8_t> cloudBytes_;  // what the saved game held when a save read it
};

}  // namespace bm
