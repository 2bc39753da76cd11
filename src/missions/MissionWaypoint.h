#pragma once
// An objective of a route mission: DELIVER completes when the ship reaches it,
// RESCUE and COLLECT once the ship has spent `targetTime` inside (over any number
// of visits). A collect objective hides its objects one by one while the ship is
// inside; a rescue objective's object (its first child) sinks while the ship is
// near. Completion is reported to the route mission (MissionManager).
#include <memory>
#include <vector>

#include "platform/core/ComponentRegistry.h"

namespace bm {

class Texture;

class MissionWaypoint : public Component {
  BM_COMPONENT(MissionWaypoint)
 public:
  enum class WaypointType : int { DELIVER = 0, RESCUE = 1, COLLECT = 2 };

  float targetTime = 20;  // s inside to complete a rescue or collection
  float time = 0;         // s inside so far; kept when the ship leaves
  bool isInsideTrigger = false;
  bool stepCompleted = false;
  std::vector<Ref<GameObject>> listCollectObj;
  Ref<Transform> rescueTransform;  // the first child, for RESCUE
  std::shared_ptr<const Texture> tex;
  Ref<Transform> myTransform;
  WaypointType waypointType = WaypointType::DELIVER;
  float collectObjTime = 0;
  int collectObjIndex = 0;
  float collecObjRate = 0;

  template <class V>
  void VisitFields(V& v) {
    v("targetTime", targetTime, Range{0, 3600});
    v("listCollectObj", listCollectObj);
    v("waypointType", waypointType);
  }

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  void Report();
  int collidersInside_ = 0;  // the hull's colliders inside
};

BM_ENUM_NAMES(MissionWaypoint::WaypointType, {"DELIVER", MissionWaypoint::WaypointType::DELIVER},
              {"RESCUE", MissionWaypoint::WaypointType::RESCUE}, {"COLLECT", MissionWaypoint::WaypointType::COLLECT});

}  // namespace bm
