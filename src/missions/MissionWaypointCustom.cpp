/*
 * Splits waypoint handling between trigger callbacks, which only set or clear flags, and Update,
 * which acts on them. A pass-through waypoint goes through triggerEnter and gathers time; a
 * docking one goes through triggerStay and completes on the next Update. Both play the waypoint
 * sound before they notify a manager.
 */
#include "missions/MissionWaypointCustom.h"

#include "audio/SoundsManager.h"
#include "missions/ContactTag.h"
#include "missions/MissionManager.h"
#include "missions/MissionManagerWaypoint.h"
#include "missions/RouteMarker.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace bm {

void MissionWaypointCustom::Awake() {
  myTransform = &transform();
  PaintRouteMarker(transform().position(), tex);
}

void MissionWaypointCustom::OnTriggerEnter(Collider& other) {
  if (ColliderIsTagged(other, "Player") && !isDockingWaypoint) triggerEnter = true;
}

void MissionWaypointCustom::OnTriggerStay(Collider& other) {
  if (ColliderIsTagged(other, "Player") && isDockingWaypoint && !onDock) triggerStay = true;
}

void MissionWaypointCustom::OnTriggerExit(Collider& other) {
  if (!ColliderIsTagged(other, "Player")) return;
  triggerEnter = false;
  triggerStay = false;
}

void MissionWaypointCustom::Update() {
  if (triggerEnter) {
    timeOnTrigger += Time::deltaTime();
    if (timeOnTrigger > rateOnTrigger) {
      // Cleared before the report, so a ship that stays inside does not trigger another one on the
      // next frame.
      triggerEnter = false;
      if (SoundsManager* sounds = SoundsManager::instance.get()) sounds->PlayWaypoint();
      if (MissionManagerWaypoint* sequence = MissionManagerWaypoint::instance.get()) sequence->WaypointTrigger();
    }
  } else if (triggerStay && isDockingWaypoint && !onDock) {
    triggerStay = false;
    // Latches the docking: OnTriggerStay and this branch both test onDock, so later contacts
    // cannot report it again.
    onDock = true;
    if (SoundsManager* sounds = SoundsManager::instance.get()) sounds->PlayWaypoint();
    // A running sequence takes precedence; the route is told only when there is none, and it also
    // receives the position of this waypoint.
    if (MissionManagerWaypoint* sequence = MissionManagerWaypoint::instance.get())
      sequence->WaypointTrigger();
    else if (MissionManager* route = MissionManager::instance.get())
      route->WaypointTrigger(transform().position());
  }
}

BM_REGISTER_COMPONENT(MissionWaypointCustom)

}  // namespace bm
