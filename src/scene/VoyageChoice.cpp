#include "scene/VoyageChoice.h"

#include "persistence/PlayerPrefsManager.h"
#include "platform/core/Log.h"
#include "scene/GameManager.h"
#include "scene/GameMode.h"
#include "catalogue/MissionContainer.h"
#include "catalogue/ShipContainer.h"

namespace bm {

std::string StoreVoyage(const VoyageChoice& choice) {
  if (!choice.vessel.empty()) {
    auto ships = ShipContainer::Load("Ships");
    if (ships && !ships->Find(choice.vessel)) {
      std::string known;
      for (const ShipItem& s : ships->ships) known += (known.empty() ? "" : ", ") + s.name;
      return "no vessel \"" + choice.vessel + "\" in the ship catalogue (known: " + known + ")";
    }
  }
  if (choice.mission) {
    // Without a readable catalogue the mission is tried anyway; the loader says what is missing.
    auto missions = MissionContainer::Load("Missions");
    if (missions && *choice.mission > missions->Count())
      return "there is no mission " + std::to_string(*choice.mission) + "; the catalogue has " +
             std::to_string(missions->Count());
    PlayerPrefsManager::SetGameModeSelected(static_cast<int>(GameMode::MISSION));
    PlayerPrefsManager::SetSelectedMission(*choice.mission - 1);
    // As the menu's mission list does on a selection: the experience it awards.
    if (missions) PlayerPrefsManager::SetMissionXP(missions->At(*choice.mission - 1).xp);
  } else {
    PlayerPrefsManager::SetGameModeSelected(static_cast<int>(GameMode::FREE_SAILING));
    PlayerPrefsManager::SetSelectedPort(choice.freeSailingPort.empty() ? std::string(GameManager::kDefaultPortId)
                                                                       : choice.freeSailingPort);
  }
  if (!choice.vessel.empty()) PlayerPrefsManager::SetSelectedShip(choice.vessel);
  return {};
}

}  // namespace bm
