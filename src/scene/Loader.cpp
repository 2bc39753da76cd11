#include "scene/Loader.h"

#include <cstdio>

#include "camera/FadeTransition.h"
#include "missions/MissionManagerNew.h"
#include "persistence/PlayerPrefsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "platform/render/Display.h"
#include "weather/WeatherSystem.h"

namespace bm {
namespace {

constexpr int kFrameRate = 30;  // frames per second the game holds to

// The vessel everyone starts with, sailed when the selected one has no template.
constexpr std::string_view kFallbackShip = "Ships/greyhond";

}  // namespace

std::string Loader::MissionResource(int selectedMission) {
  char number[16];
  std::snprintf(number, sizeof number, "%02d", selectedMission + 1);
  return std::string("New Missions/Mission ") + number;
}

std::vector<std::string> Loader::LoadList(LoadType type, GameMode mode, std::string_view selectedShip,
                                          int selectedMission) {
  switch (type) {
    case LoadType::GAME_SCENE: {
      std::vector<std::string> list = {"FadeTransition", "Utils/GameManager", "Ships/" + std::string(selectedShip)};
      if (mode == GameMode::MISSION) list.push_back(MissionResource(selectedMission));
      return list;
    }
    case LoadType::MAIN_MENU:
      return {"WeatherSystem", "FadeTransition"};
    case LoadType::LOAD_SCENE:
      break;
  }
  return {};
}

void Loader::Awake() {
  instance = this;
  // A catalogue that cannot be read has been reported by its reader.
  if (auto catalogue = ShipContainer::Load("Ships")) shipContainer = std::move(*catalogue);
  Display::SetVSyncCount(0);
  Display::SetTargetFrameRate(kFrameRate);
}

void Loader::Start() {
  // The list is built on the first frame, so whoever creates a loader in code can
  // still choose its load type (LOAD_SCENE for the catalogue alone).
  pathToLoad = LoadList(loadType, static_cast<GameMode>(PlayerPrefsManager::GameModeSelected()),
                        PlayerPrefsManager::SelectedShip(), PlayerPrefsManager::SelectedMission());
  StartRoutine(LoadEnvironments());
}

void Loader::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

std::optional<ShipItem> Loader::LoadShip(std::string_view ship) const {
  if (const ShipItem* item = shipContainer.Find(ship)) return *item;
  return std::nullopt;
}

MissionItem Loader::GetMissionItem(int missionSelected) {
  if (!missionContainer) missionContainer = MissionContainer::Load(missionPath).value_or(MissionContainer{});
  return missionContainer->At(missionSelected);
}

Routine Loader::LoadEnvironments() {
  listLoadedObj.clear();
  // The scene's own objects all start before anything of the list is created, so
  // the game manager finds the HUD, the camera and the world in place.
  co_await NextFrame{};
  for (const std::string& path : pathToLoad) {
    auto request = Resources::LoadTemplateAsync(path);
    while (!request->isDone()) co_await NextFrame{};
    auto loaded = request->asset();
    if (!loaded && path.starts_with("Ships/") && path != kFallbackShip) {
      LogWarning(Engine::Current().ActiveSceneName(), ": no vessel template \"", path, "\"; sailing \"", kFallbackShip,
                 "\" instead");
      request = Resources::LoadTemplateAsync(kFallbackShip);
      while (!request->isDone()) co_await NextFrame{};
      loaded = request->asset();
    }
    if (!loaded) LogWarning(Engine::Current().ActiveSceneName(), ": \"", path, "\" could not be loaded; going on without it");
    listLoadedObj.push_back(loaded);
  }
  for (const auto& t : listLoadedObj)
    if (t) CreateLoaded(*t);
  // The traffic spawner, in free sailing and in missions alike (a mission's route
  // is kept clear of traffic by the mission's KeepClearWaters).
  if (aiManagerObj)
    if (auto traffic = aiManagerObj.Get()) Instantiate(*traffic);
  onLoadDone.Raise();
  co_await NextFrame{};
}

bool Loader::CreateRunWide(const Template& t) {
  if (t.Carries(WeatherSystem::kTypeName)) {
    // One weather for the whole run: surplus ones go, the last found stays.
    auto existing = FindObjectsOfType<WeatherSystem>(true);
    if (existing.empty()) Instantiate(t);
    for (size_t i = 0; i + 1 < existing.size(); ++i) Destroy(&existing[i]->gameObject());
    return true;
  }
  if (t.Carries(FadeTransition::kTypeName)) {
    if (!FindObjectOfType<FadeTransition>(true)) Instantiate(t);
    return true;
  }
  return false;
}

void Loader::CreateRunWideObjects() {
  for (const std::string& path : LoadList(LoadType::MAIN_MENU, GameMode::FREE_SAILING, "", 0)) {
    if (auto t = Resources::LoadTemplate(path)) CreateRunWide(*t);
    else LogWarning("start: \"", path, "\" could not be loaded; going on without it");
  }
}

void Loader::CreateLoaded(const Template& t) {
  if (CreateRunWide(t)) return;
  if (t.Carries(MissionManagerNew::kTypeName)) {
    GameObject* mission = Instantiate(t);
    // Its creation handler has run by now; its first frame comes after this.
    if (auto* runtime = mission->GetComponent<MissionManagerNew>())
      runtime->missionItem = GetMissionItem(PlayerPrefsManager::SelectedMission());
  } else {
    Instantiate(t);
  }
}

BM_REGISTER_COMPONENT(Loader)

}  // namespace bm
