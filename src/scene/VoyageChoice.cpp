/*
 * Turns a voyage choice into the stored selections in two passes: the choice is checked against
 * the catalogues and the known ports, then written to the player preferences. The check gives back
 * an error text, and an empty text lets the writing begin. A mission takes precedence over a port
 * in both passes, so a port given along with a mission is neither checked nor stored.
 */
#include "scene/VoyageChoice.h"

#include <algorithm>
#include <vector>

#include "persistence/PlayerPrefsManager.h"
#include "platform/core/Log.h"
#include "scene/GameManager.h"
#include "scene/GameMode.h"
#include "catalogue/MissionContainer.h"
#include "catalogue/ShipContainer.h"
#include "world/KnownPorts.h"

namespace bm {

namespace {

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
  return text;
}

// Every choice is checked before any is stored, so a refused command line leaves
// the stored voyage as it was.
std::string CheckVoyage(const VoyageChoice& choice) {
  if (!choice.vessel.empty()) {
    auto ships = ShipContainer::Load("Ships");
    if (!ships) return Str("no vessel can be chosen: the ship catalogue (assets/Ships.xml) cannot be read (see above)");
    if (!ships->Find(choice.vessel)) {
      std::vector<std::string> known;
      for (const ShipItem& s : ships->ships) known.push_back(s.name);
      return Str("no vessel \"", choice.vessel, "\" in the ship catalogue (known: ", Joined(known), ")");
    }
  }
  if (choice.mission) {
    auto missions = MissionContainer::Load("Missions");
    if (!missions)
      return Str("there is no mission ", *choice.mission,
                 ": the mission catalogue (assets/Missions.xml) is missing or cannot be read");
    // An empty catalogue has its own message, since the range below would read 1 to 0.
    if (missions->Count() == 0) return Str("there is no mission ", *choice.mission, ": the mission catalogue is empty");
    // Missions are numbered from 1 here: with 5 in the catalogue, 1 to 5 pass and 0 or 6 is
    // refused.
    if (*choice.mission < 1 || *choice.mission > missions->Count())
      return Str("there is no mission ", *choice.mission, " (missions 1 to ", missions->Count(), ")");
  } else if (!choice.freeSailingPort.empty()) {
    auto ports = KnownPortIds();
    if (!ports) return Str("no port can be chosen: the ports of the game scene cannot be read (see above)");
    if (std::find(ports->begin(), ports->end(), choice.freeSailingPort) == ports->end())
      return Str("no port \"", choice.freeSailingPort, "\" to sail from (known: ", Joined(*ports), ")");
  }
  return {};
}

}  // namespace

std::string StoreVoyage(const VoyageChoice& choice) {
  if (std::string error = CheckVoyage(choice); !error.empty()) return error;
  if (choice.mission) {
    PlayerPrefsManager::SetGameModeSelected(static_cast<int>(GameMode::MISSION));
    // The stored index counts from 0, so mission 3 is stored as 2; the check has ruled out
    // anything below 1.
    PlayerPrefsManager::SetSelectedMission(*choice.mission - 1);
    // As the menu's mission list does on a selection: the experience it awards.
    if (auto missions = MissionContainer::Load("Missions"))
      PlayerPrefsManager::SetMissionXP(missions->At(*choice.mission - 1).xp);
  } else {
    // With a vessel alone, this still switches the stored mode to free sailing and replaces the
    // stored port with the default.
    PlayerPrefsManager::SetGameModeSelected(static_cast<int>(GameMode::FREE_SAILING));
    PlayerPrefsManager::SetSelectedPort(choice.freeSailingPort.empty() ? std::string(GameManager::kDefaultPortId)
                                                                       : choice.freeSailingPort);
  }
  if (!choice.vessel.empty()) PlayerPrefsManager::SetSelectedShip(choice.vessel);
  return {};
}

}  // namespace bm
