#include "persistence/PlayGamesManager.h"

#include <algorithm>
#include <cmath>

#include "camera/FadeTransition.h"
#include "menu/ButtonManager.h"
#include "menu/UIManager.h"
#include "persistence/CloudSaveMetadata.h"
#include "persistence/InternetChecker.h"
#include "persistence/PlayerPrefsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/ImageFile.h"
#include "platform/render/PictureStudio.h"
#include "platform/render/Pictures.h"
#include "platform/services/GamesServices.h"
#include "platform/store/Store.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace bm {
namespace {

// A player's picture larger than these is not shown (its file may be anything).
constexpr std::uintmax_t kLargestPictureBytes = 16u << 20;
constexpr int kLargestPictureSide = 4096;
constexpr int kBadgePictureSide = 128;  // pixels kept, about twice what the badge shows at 2400x1080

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
  shown->shape = look->shape;
  // What the default picture carries (the anchor's mark) shows with it again.
  for (int i = 0; i < shown->transform().childCount(); ++i) shown->transform().GetChild(i)->gameObject().SetActive(true);
}

bool PlayGamesManager::ShowPlayerPicture(const PlayerPicture& picture) {
  Image* shown = imgUser.get();
  if (!shown || !Engine::HasCurrent()) return false;
  if (picture.file == refusedPicture_) return false;  // said once a visit
  std::string problem;
  std::optional<Pixels> pixels = ReadPictureFile(picture.file, kLargestPictureBytes, kLargestPictureSide, problem);
  if (!pixels) {
    LogWarning("the player's picture ", picture.file, " cannot be shown (", problem, "); the default one stands in");
    refusedPicture_ = picture.file;
    return false;
  }
  // The middle square, a little larger than the badge shows it.
  const int side = std::min(pixels->width, pixels->height);
  Pixels square{side, side, std::vector<std::uint8_t>(static_cast<std::size_t>(side) * side * 4)};
  const int x0 = (pixels->width - side) / 2, y0 = (pixels->height - side) / 2;
  const std::size_t row = static_cast<std::size_t>(side) * 4;
  for (int y = 0; y < side; ++y)
    std::copy_n(pixels->rgba.begin() + ((static_cast<std::ptrdiff_t>(y0) + y) * pixels->width + x0) * 4, row,
                square.rgba.begin() + static_cast<std::ptrdiff_t>(row) * y);
  Pixels badge = Downsample(square, std::max(1, side / kBadgePictureSide));
  // Round like the default picture: the interface draws pictures in rectangles, so
  // the corners are made clear here, with a soft pixel at the edge.
  const float r = static_cast<float>(badge.width) / 2;
  for (int y = 0; y < badge.height; ++y)
    for (int x = 0; x < badge.width; ++x) {
      const float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r);
      std::uint8_t& alpha = badge.rgba[(static_cast<std::size_t>(y) * badge.width + x) * 4 + 3];
      alpha = static_cast<std::uint8_t>(static_cast<float>(alpha) * std::clamp(r - d + 0.5f, 0.0f, 1.0f));
    }
  Engine::Current().System<Pictures>().Put(kPlayerPicture, std::move(badge));
  shown->sprite = kPlayerPicture;
  shown->color = Vec4(1);
  shown->shape = ImageShape::Rect;
  for (int i = 0; i < shown->transform().childCount(); ++i) shown->transform().GetChild(i)->gameObject().SetActive(false);
  return true;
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
  if (!picture || !ShowPlayerPicture(*picture)) ShowPicture(spriteUser.get());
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
