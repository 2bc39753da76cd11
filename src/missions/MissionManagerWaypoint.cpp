/*
 * Steps through a list of waypoint objects, keeping only the due one active. WaypointsSetup shows
 * whichever waypoint indexWaypoint names, and WaypointTrigger advances that index and either calls
 * it again or ends the mission. Without autoStart, other code has to make the first setup call.
 */
#include "missions/MissionManagerWaypoint.h"

#include "hud/HudManager.h"
#include "missions/MissionManager.h"
#include "missions/MissionWaypointCustom.h"
#include "platform/core/GameObject.h"
#include "vessel/ShipController.h"

namespace bm {

void MissionManagerWaypoint::Start() {
  if (ShipController* ship = ShipController::instance.get()) ship->ChangePos(spawnPosition, Euler(spawnRotation), true);
  if (autoStart) WaypointsSetupDelayed();
}

void MissionManagerWaypoint::WaypointsSetup() {
  const int count = static_cast<int>(listWaypointCustom.size());
  for (int i = 0; i < count; ++i)
    if (MissionWaypointCustom* w = listWaypointCustom[static_cast<size_t>(i)].get())
      if (i != indexWaypoint) w->gameObject().SetActive(false);
  // With an index outside the list, every waypoint has been hidden by now and none is shown.
  if (indexWaypoint < 0 || indexWaypoint >= count) return;
  MissionWaypointCustom* due = listWaypointCustom[static_cast<size_t>(indexWaypoint)].get();
  if (!due) return;
  PointRouteIndicator(indicatorObj, indicatorArrows, due->transform().position());
  due->gameObject().SetActive(true);
  if (due->info != "NULL" && !due->info.empty())
    if (HudManager* hud = HudManager::instance.get()) hud->ShowInfo(due->info, 0, 20);
}

// With three waypoints, reports move the index from 0 to 1 to 2 to 3. The third one ends the
// mission, and the index stays at 3, which turns later reports away.
void MissionManagerWaypoint::WaypointTrigger() {
  const int count = static_cast<int>(listWaypointCustom.size());
  if (indexWaypoint >= count) return;  // ended: a late report changes nothing
  ++indexWaypoint;
  if (indexWaypoint < count) {
    WaypointsSetup();
    return;
  }
  // WaypointsSetup hides finished waypoints but does not run after the last one, so that one is
  // hidden here.
  if (MissionWaypointCustom* last = listWaypointCustom.back().get()) last->gameObject().SetActive(false);
  if (GameObject* arrow = indicatorObj.get()) Destroy(arrow);
  if (HudManager* hud = HudManager::instance.get()) StartRoutine(hud->ShowFinalMission());
}

BM_REGISTER_COMPONENT(MissionManagerWaypoint)

}  // namespace bm
