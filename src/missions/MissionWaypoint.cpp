/*
 * Turns trigger contacts into progress on one route objective. Entry and exit callbacks keep a
 * count of the hull's colliders and the isInsideTrigger flag; Update adds frame time while that
 * flag is set, hides collected objects, reports completion and refreshes the marker's fill. A
 * DELIVER objective skips the timing and reports straight from the entry callback.
 */
#include "missions/MissionWaypoint.h"

#include "missions/ContactTag.h"
#include "missions/MissionManager.h"
#include "missions/MissionRules.h"
#include "missions/RouteMarker.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "vessel/ShipController.h"

namespace bm {

// The rescue object sinks while the ship is nearer than this (m), at this rate (m/s).
constexpr float kRescueSinkDistance = 400;
constexpr float kRescueSinkSpeed = 0.1f;

void MissionWaypoint::Awake() {
  myTransform = &transform();
  PaintRouteMarker(transform().position(), tex);
  if (waypointType == WaypointType::RESCUE && !transform().children().empty())
    rescueTransform = transform().children().front();
  time = 0;
}

void MissionWaypoint::Report() {
  if (MissionManager* route = MissionManager::instance.get()) route->WaypointTrigger(transform().position());
}

void MissionWaypoint::OnTriggerEnter(Collider& other) {
  if (stepCompleted || !ColliderIsTagged(other, "Player")) return;
  if (waypointType == WaypointType::DELIVER) {
    Report();  // on every entry: the route decides what a report means
    return;
  }
  // Several hull colliders can enter separately, so they are counted: the first one to leave must
  // not stop the clock while others are still inside.
  ++collidersInside_;
  isInsideTrigger = true;
}

void MissionWaypoint::OnTriggerExit(Collider& other) {
  if (!ColliderIsTagged(other, "Player")) return;
  // An exit may have no counted entry, since entries after completion or on a DELIVER objective
  // return early; the guard keeps the count from going negative.
  if (collidersInside_ > 0) --collidersInside_;
  // Counting pauses when the whole hull has left; the time so far is kept.
  if (collidersInside_ == 0) isInsideTrigger = false;
}

void MissionWaypoint::Update() {
  const float dt = Time::deltaTime();
  if (isInsideTrigger) {
    time += dt;
    if (waypointType == WaypointType::COLLECT) {
      collectObjTime += dt;
      // With targetTime 20 and 10 objects the interval is 20 / (10 + 10) = 1 s, so the last object
      // goes about halfway through. The added 10 also keeps the divisor above zero for an empty
      // list.
      collecObjRate = targetTime / (static_cast<float>(listCollectObj.size()) + 10);
      if (collectObjTime >= collecObjRate) {
        collectObjTime = 0;
        if (collectObjIndex < static_cast<int>(listCollectObj.size()))
          if (GameObject* obj = listCollectObj[static_cast<size_t>(collectObjIndex)].get()) obj->SetActive(false);
        ++collectObjIndex;
      }
    }
    if (time >= targetTime) {
      isInsideTrigger = false;
      // Makes OnTriggerEnter ignore later entries, so the timed objective reports once.
      stepCompleted = true;
      Report();
    }
    SetRouteMarkerFill(MissionRules::FillFromTime(time, targetTime));
  }
  // Sinking depends on distance alone, not on the trigger or on completion.
  if (waypointType != WaypointType::RESCUE) return;
  const ShipController* ship = ShipController::instance.get();
  Transform* rescued = rescueTransform.get();
  if (ship && rescued && glm::distance(ship->transform().position(), rescued->position()) < kRescueSinkDistance)
    rescued->SetPosition(rescued->position() - Vec3(0, kRescueSinkSpeed * dt, 0));
}

BM_REGISTER_COMPONENT(MissionWaypoint)

}  // namespace bm
