/*
 * Sets up the game scene in answer to the loader's onLoadDone, not in Awake, because the ship is
 * created from the loader's list and could not be found sooner. Setup gathers the scene's objects,
 * then in free sailing hands over to PlaceForFreeSailing, which turns the stored port id into a
 * berth through GetDockTransform and moves the ship there. The shared instance stays empty until
 * Setup has run.
 */
#include "scene/GameManager.h"

#include <string>
#include <vector>

#include "camera/CameraController.h"
#include "camera/FadeTransition.h"
#include "hud/HudManager.h"
#include "persistence/PlayerPrefsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "scene/GameMode.h"
#include "scene/Loader.h"
#include "scene/SceneSetUp.h"
#include "world/EnvironmentSpawner.h"
#include "vessel/ShipController.h"
#include "weather/WeatherSystem.h"

namespace bm {
namespace {

constexpr float kHoursPerDay = 24;

// The pieces are views into the text, so it must outlive them. There is at least one piece, and
// neighbouring separators give an empty one: "a__b" yields "a", "" and "b".
std::vector<std::string_view> Split(std::string_view text, char at) {
  std::vector<std::string_view> pieces;
  for (size_t start = 0;;) {
    size_t end = text.find(at, start);
    pieces.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return pieces;
    start = end + 1;
  }
}

}  // namespace

void GameManager::Awake() {
  Loader::onLoadDone.Subscribe(this, [this] { Setup(); });
}

void GameManager::OnDestroy() {
  Loader::onLoadDone.Unsubscribe(this);
  // Another manager may have taken over the instance by now; it must keep it.
  if (instance.get() == this) instance.reset();
}

float GameManager::HourOfDay(float drawn) { return drawn >= kHoursPerDay ? drawn - kHoursPerDay : drawn; }

// The real draw includes its upper end, which is the next day's midnight.
float GameManager::RandomHour() { return HourOfDay(Random::Range(0.0f, kHoursPerDay)); }

void GameManager::Setup() {
  instance = this;
  hudManager = FindObjectOfType<HudManager>();
  shipController = FindObjectOfType<ShipController>();
  cameraController = FindObjectOfType<CameraController>();

  if (cameraController && shipController) {
    cameraController->target = &shipController->transform();
    cameraController->SetupGameScene();
  }
  // Comes before the free sailing placement, so the weather and hour drawn there are applied after
  // this setup.
  if (WeatherSystem* weather = WeatherSystem::instance.get()) weather->Setup();
  // The sky's animation is registered here once the sky renderer has one.

  if (PlayerPrefsManager::GameModeSelected() == static_cast<int>(GameMode::FREE_SAILING)) PlaceForFreeSailing();
  FadeTransition::FadeIN(2, "", FadeType::CAM);
  SceneSetUp::RecordNow();
}

void GameManager::PlaceForFreeSailing() {
  if (!shipController) {
    LogWarning("free sailing: no player ship in the scene; nothing to place");
  } else {
    const std::string port = PlayerPrefsManager::SelectedPort();
    Transform* spawn = nullptr;
    // The open-water id skips the port lookup and leaves spawn null, which leads to the ocean
    // start below. A default port without a berth ends there too.
    if (port != kOceanPortId) {
      spawn = GetDockTransform(port, shipController->special);
      if (!spawn) {
        LogWarning("free sailing: no port \"", port, "\" in the world; starting at \"", kDefaultPortId, "\"");
        spawn = GetDockTransform(kDefaultPortId, shipController->special);
      }
    }
    if (!spawn && EnvironmentSpawner::instance) spawn = EnvironmentSpawner::instance->oceanSpawnPoint.get();
    if (spawn) shipController->ChangePos(spawn->position(), spawn->rotation(), true);
    else LogWarning("free sailing: the world has no berth and no open-water start; the ship stays where it is");
  }
  if (WeatherSystem* weather = WeatherSystem::instance.get()) {
    // The whole-number draw leaves out its upper end, so the + 1 keeps LIGHTNING possible.
    weather->SetWeather(static_cast<WeatherSystem::Weather>(
        Random::Range(static_cast<int>(WeatherSystem::Weather::SUNNY), static_cast<int>(WeatherSystem::Weather::LIGHTNING) + 1)));
    weather->SetTime(RandomHour(), true);
  }
}

Transform* GameManager::GetDockTransform(std::string_view id, bool isSpecial) {
  EnvironmentSpawner* world = EnvironmentSpawner::instance.get();
  if (!world) return nullptr;
  // "Default_Europe" gives port "Default" and group "EuropePorts". A NorthAmerica region takes in
  // a third piece: "X_NorthAmerica_East" looks in "NorthAmerica_EastPorts".
  const auto pieces = Split(id, '_');
  if (pieces.size() < 2) return nullptr;
  const std::string_view port = pieces[0];
  std::string region(pieces[1]);
  if (region == "NorthAmerica" && pieces.size() > 2) region += "_" + std::string(pieces[2]);
  const std::string group = region + "Ports";

  for (const Ports& ports : world->listPorts) {
    // The first port's parent names the group for the whole entry, so an entry without a first
    // port is passed over.
    if (ports.portTransform.empty() || !ports.portTransform[0]) continue;
    const Transform* parent = ports.portTransform[0]->parent();
    if (!parent || parent->gameObject().name != group) continue;
    for (size_t j = 0; j < ports.portTransform.size(); ++j) {
      if (!ports.portTransform[j] || ports.portTransform[j]->gameObject().name != port) continue;
      // Berths are matched to ports by index, so both lists must keep the same order.
      if (j >= ports.spawnPoints.size()) return nullptr;
      const SpawnPoint& berths = ports.spawnPoints[j];
      if (isSpecial) return berths.spawnPointSpecial.get();
      const int count = static_cast<int>(berths.listSpawnPoint.size());
      if (count == 0) return nullptr;
      // The last berth of the list is never drawn (a single one is).
      return berths.listSpawnPoint[Random::Range(0, count - 1)].get();
    }
  }
  return nullptr;
}

BM_REGISTER_COMPONENT(GameManager)

}  // namespace bm
