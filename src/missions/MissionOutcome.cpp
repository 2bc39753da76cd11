/*
 * Reads the outcome afresh on every call from the HUD's result windows and the ship's remaining
 * life, and keeps no state of its own.
 */
#include "missions/MissionOutcome.h"

#include "hud/HudManager.h"
#include "missions/MissionManagerNew.h"
#include "platform/core/GameObject.h"
#include "vessel/ShipController.h"

namespace bm {

MissionOutcome CurrentMissionOutcome() {
  if (!MissionManagerNew::instance) return MissionOutcome::NONE;
  if (const HudManager* hud = HudManager::instance.get()) {
    auto open = [](const Ref<GameObject>& window) { return window && window->activeSelf(); };
    if (open(hud->EndMissionObj)) return MissionOutcome::COMPLETED;
    if (open(hud->FailMissionObj) || open(hud->FailSailingObj)) return MissionOutcome::FAILED;
  }
  // Tested after the windows, so a ship at life 0 reads LOST only while no result window is open;
  // once one opens, that window decides.
  if (const ShipController* ship = ShipController::instance.get(); ship && ship->ship && ship->ship->life <= 0)
    return MissionOutcome::LOST;
  return MissionOutcome::NONE;
}

std::string_view MissionOutcomeName(MissionOutcome outcome) {
  switch (outcome) {
    case MissionOutcome::COMPLETED: return "completed";
    case MissionOutcome::FAILED: return "failed";
    case MissionOutcome::LOST: return "lost";
    case MissionOutcome::NONE: break;
  }
  return "";
}

}  // namespace bm
