#include "persistence/PlayGamesManager.h"

#include <algorithm>

#include "camera/FadeTransition.h"
#include "menu/ButtonManager.h"
#include "menu/UIManager.h"
#include "persistence/CloudSaveMetadata.h"
#include "persistence/InternetChecker.h"
#include "persistence/PlayerPrefsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/GamesServices.h"
#include "platform/store/Store.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace bm {
namespace {

GamesService* Service() { return GamesServices::Active(); }

void SetText(const Ref<Text>& text, const std::string& value) {
  if (Text* t = text.get()) t->text = value;
}

}  // namespace

void PlayGamesManager::Awake() {
  isConnected = true;
  instance = this;
  settings_ = LoadCloudSettings();
  GamesServices::Activate(settings_.service);
  canCheck = true;
}

void PlayGamesManager::Start() {
  FadeTransition::onDoneFadeIN.Subscribe(this, [this](const std::string& tag) { FadeInDone(tag); });
  InternetChecker::MyInternet.Subscribe(this, [this](bool connected) { InternetChecked(connected); });
}

void PlayGamesManager::OnDestroy() {
  FadeTransition::onDoneFadeIN.Unsubscribe(this);
  InternetChecker::MyInternet.Unsubscribe(this);
  if (instance.get() == this) instance.reset();
}

void PlayGamesManager::Update() {
  connectionTime += Time::deltaTime();
  if (connectionTime > connectionRate && !isGettingConnection) {
    connectionTime = 0;
    StartCheck();
  }
}

void PlayGamesManager::FadeInDone(const std::string&) { StartCheck(); }

void PlayGamesManager::StartCheck() {
  InternetChecker* checker = InternetChecker::ICInstance.get();
  if (!checker) return;  // nobody to answer: the periodic checks keep trying
  isGettingConnection = true;
  checker->CheckInternet();
}

void PlayGamesManager::InternetChecked(bool connected) {
  if (connected != isConnected) {
    isConnected = connected;
    canCheck = true;
  } else if (!canCheck) {
    isGettingConnection = false;
    return;
  }
  canCheck = false;
  if (ButtonManager* buttons = ButtonManager::instance.get()) buttons->SelectLastShipSelected();
  OnConnectionChange.Raise(isConnected);
  SetText(textCloudSave, isConnected ? "Connected" : "Disconnected");
  Login();
  isGettingConnection = false;
}

void PlayGamesManager::Login() {
  if (GamesService* service = Service(); service && service->HasLocalPlayer()) {
    SetText(textUsername, "Loading...");
    if (service->IsSignedIn()) {
      FetchNameAndPicture();
      if (PlayerPrefsManager::LoadedCloudData() == 0) LoadFromCloud();
      else SaveToCloud();
    } else {
      Ref<PlayGamesManager> self = this;
      service->SignIn([self](bool yes) {
        if (PlayGamesManager* m = self.get()) m->SignedIn(yes);
      });
    }
  }
  if (ButtonManager* buttons = ButtonManager::instance.get()) buttons->Setup();
}

void PlayGamesManager::SignedIn(bool yes) {
  FetchNameAndPicture();
  if (!yes) return;
  // The password has done its work: the service keeps a session from now on.
  if (settings_.service.kind == GamesServiceKind::Server && !settings_.service.password.empty()) ForgetCloudPassword();
  if (PlayerPrefsManager::LoadedCloudData() == 0) LoadFromCloud();
  else SaveToCloud();
}

void PlayGamesManager::FetchNameAndPicture() {
  if (!getUserNameRunning) StartRoutine(GetUserName());
  if (!getUserImageRunning) {
    ShowPicture(spriteUser.get());
    StartRoutine(GetUserImage());
  }
}

void PlayGamesManager::ShowPicture(const Image* look) {
  Image* shown = imgUser.get();
  if (!shown || !look) return;
  shown->sprite = look->sprite;
  shown->color = look->color;
}

Routine PlayGamesManager::GetUserName() {
  getUserNameRunning = true;
  std::string name = "Guest";
  for (int polls = 0; polls < timeOut; ++polls) {
    co_await WaitSeconds{1};
    GamesService* service = Service();
    if (service && service->HasLocalPlayer() && !service->PlayerName().empty()) {
      name = service->PlayerName();
      break;
    }
  }
  SetText(textUsername, name);
  getUserNameRunning = false;
}

Routine PlayGamesManager::GetUserImage() {
  getUserImageRunning = true;
  std::optional<PlayerPicture> picture;
  for (int polls = 0; !picture && polls < timeOut; ++polls) {
    co_await WaitSeconds{1};
    GamesService* service = Service();
    if (service && service->HasLocalPlayer()) {
      picture = service->Picture();
      if (picture) LogInfo("userTex: ", picture->description);
    }
  }
  // The interface draws pictures from the game's own assets only, so the player's
  // picture is reported (above) and the default one stays on show.
  ShowPicture(spriteUser.get());
  getUserImageRunning = false;
}

void PlayGamesManager::SaveToCloud() {
  GamesService* service = Service();
  if (!service || !service->IsSignedIn() || isProcessing_) return;
  StartRoutine(CloudSave());
}

void PlayGamesManager::LoadFromCloud() {
  GamesService* service = Service();
  if (!service || !service->IsSignedIn() || isProcessing_) return;
  StartRoutine(CloudLoad());
}

void PlayGamesManager::OpenSavedGame(void (PlayGamesManager::*opened)(ServiceStatus, const SavedGameMetadata&)) {
  isProcessing_ = true;
  transferSucceeded_ = false;
  progressChanged_ = false;
  Ref<PlayGamesManager> self = this;
  Service()->Open(dataFileName, DataSource::ReadCacheOrNetwork, ConflictResolution::UseLongestPlaytime,
                  [self, opened](ServiceStatus status, SavedGameMetadata game) {
                    if (PlayGamesManager* m = self.get()) (m->*opened)(status, game);
                  });
}

GamesService* PlayGamesManager::ServiceAfter(ServiceStatus status, const char* failure) {
  GamesService* service = Service();
  if (status == ServiceStatus::Success && service) return service;
  LogWarning(failure, StatusName(status));
  isProcessing_ = false;
  return nullptr;
}

Routine PlayGamesManager::CloudSave() {
  OpenSavedGame(&PlayGamesManager::SaveOpened);
  co_await WaitUntil{[this] { return !isProcessing_; }};
  if (progressChanged_) ShowRestoredProgress(true);
  if (transferSucceeded_ && isConnected) SetText(textCloudSave, "Cloud Save Complete");
}

void PlayGamesManager::SaveOpened(ServiceStatus status, const SavedGameMetadata& game) {
  GamesService* service = ServiceAfter(status, "Error opening Saved Game");
  if (!service) return;
  // What the cloud holds first: progress made on another device (or before this
  // one's first load) is merged in, so the commit never takes it back.
  Ref<PlayGamesManager> self = this;
  service->Read(game, [self, game](ServiceStatus s, std::vector<std::uint8_t> bytes) {
    if (PlayGamesManager* m = self.get()) m->SaveRead(s, game, bytes);
  });
}

void PlayGamesManager::SaveRead(ServiceStatus status, const SavedGameMetadata& game,
                                const std::vector<std::uint8_t>& bytes) {
  GamesService* service = ServiceAfter(status, "Error reading Saved Game");
  if (!service) return;
  // The commit carries the larger progress of both; the device takes the cloud's
  // share only once it is committed, so a failed save changes nothing here.
  cloudBytes_ = bytes;
  const CloudSaveMetadata metadata = CloudSaveMetadataNow();
  Ref<PlayGamesManager> self = this;
  service->Commit(game, SavedGameUpdate{metadata.playedTimeMs, metadata.description},
                  PlayerPrefsManager::GetMergedPlayerPrefsBytes(bytes), [self](ServiceStatus s, SavedGameMetadata) {
                    if (PlayGamesManager* m = self.get()) m->SaveCommitted(s);
                  });
}

void PlayGamesManager::SaveCommitted(ServiceStatus status) {
  if (status == ServiceStatus::Success) {
    transferSucceeded_ = true;
    if (!cloudBytes_.empty() && PlayerPrefsManager::MergePlayerPrefsFromBytes(cloudBytes_).changed) {
      Store().Flush();
      progressChanged_ = true;
    }
  } else {
    LogWarning("Error Saving", StatusName(status));
  }
  cloudBytes_.clear();
  isProcessing_ = false;
}

Routine PlayGamesManager::CloudLoad() {
  OpenSavedGame(&PlayGamesManager::LoadOpened);
  co_await WaitUntil{[this] { return !isProcessing_; }};
  // Only a load that read the saved game counts: after a failed one the device
  // loads again at the next chance instead of saving its own (perhaps empty)
  // progress over the cloud's.
  if (!transferSucceeded_) co_return;
  if (isConnected) SetText(textCloudSave, "Cloud Load Complete");
  PlayerPrefsManager::SetLoadedCloudData(1);
  ShowRestoredProgress(progressChanged_);
}

void PlayGamesManager::LoadOpened(ServiceStatus status, const SavedGameMetadata& game) {
  GamesService* service = ServiceAfter(status, "Error opening Saved Game");
  if (!service) return;
  Ref<PlayGamesManager> self = this;
  service->Read(game, [self](ServiceStatus s, std::vector<std::uint8_t> bytes) {
    if (PlayGamesManager* m = self.get()) m->LoadRead(s, bytes);
  });
}

void PlayGamesManager::LoadRead(ServiceStatus status, const std::vector<std::uint8_t>& bytes) {
  if (status != ServiceStatus::Success) {
    LogWarning("Error reading Saved Game", StatusName(status));
  } else {
    // A saved game never committed has no bytes: nothing to merge.
    if (!bytes.empty()) progressChanged_ = PlayerPrefsManager::MergePlayerPrefsFromBytes(bytes).changed;
    transferSucceeded_ = true;
  }
  isProcessing_ = false;
}

void PlayGamesManager::ShowRestoredProgress(bool changed) {
  if (changed) {
    // As the menu would have opened with this progress: the newest unlocked mission.
    PlayerPrefsManager::SetSelectedMission(
        std::clamp(PlayerPrefsManager::UnlockedMission() - 1, 0, PlayerPrefsManager::kHighestUnlockedMission - 1));
  }
  // The lists and the experience bar as the store now has them.
  if (ButtonManager* buttons = ButtonManager::instance.get()) buttons->Setup();
  // Missions completed on another device earn their reward vessels here too.
  if (UIManager* ui = UIManager::instance.get()) {
    PlayerPrefsManager::SetRewardOldPlayers(0);
    ui->VerifyRewards();
  }
}

BM_REGISTER_COMPONENT(PlayGamesManager)

}  // namespace bm
