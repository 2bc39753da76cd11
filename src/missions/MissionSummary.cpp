// The run summary's mission fields: which mission runs, how it ended, the game
// time it took, the waypoint due and the vessel's experience in the store.
#include "missions/MissionManagerNew.h"
#include "missions/MissionOutcome.h"
#include "persistence/PlayerPrefsManager.h"
#include "platform/core/SummaryFields.h"
#include "scene/GameMode.h"
#include "vessel/ShipController.h"

namespace bm {
namespace {

const MissionManagerNew* Running() { return MissionManagerNew::instance.get(); }

}  // namespace

BM_SUMMARY_FIELD(mission, [](const Engine&) -> Json {
  if (!Running() || PlayerPrefsManager::GameModeSelected() != static_cast<int>(GameMode::MISSION)) return nullptr;
  return PlayerPrefsManager::SelectedMission() + 1;
});

BM_SUMMARY_FIELD(result, [](const Engine&) -> Json {
  const std::string_view name = MissionOutcomeName(CurrentMissionOutcome());
  if (name.empty()) return nullptr;
  return std::string(name);
});

BM_SUMMARY_FIELD(missionTime, [](const Engine&) -> Json {
  if (!Running()) return nullptr;
  return Running()->missionTime();
});

BM_SUMMARY_FIELD(waypoint, [](const Engine&) -> Json {
  if (!Running() || Running()->shownWaypoint() < 0) return nullptr;
  return Running()->shownWaypoint();
});

BM_SUMMARY_FIELD(unlockedMission, [](const Engine&) -> Json { return PlayerPrefsManager::UnlockedMission(); });

BM_SUMMARY_FIELD(xp, [](const Engine&) -> Json {
  const ShipController* ship = ShipController::instance.get();
  if (!ship) return nullptr;
  return PlayerPrefsManager::GetShipXP(ship->shipName);
});

}  // namespace bm
