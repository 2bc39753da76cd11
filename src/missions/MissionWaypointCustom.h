#pragma once
// A waypoint of a waypoint sequence (MissionManagerWaypoint) or a route's docking
// objective: a pass-through waypoint completes after `rateOnTrigger` seconds
// inside over all visits; a docking waypoint completes, once, as soon as the ship
// rests inside it.
#include <memory>
#include <string>

#include "platform/core/ComponentRegistry.h"

namespace bm {

class Texture;

class MissionWaypointCustom : public Component {
  BM_COMPONENT(MissionWaypointCustom)
 public:
  std::string info = "NULL";  // shown when this waypoint becomes due; "NULL" or empty: nothing
  bool triggerEnter = false;
  bool triggerStay = false;
  bool onDock = false;
  float rateOnTrigger = 1;  // s inside a pass-through waypoint needs
  float timeOnTrigger = 0;  // s inside so far, over all visits
  Ref<Transform> myTransform;
  bool isDockingWaypoint = false;
  std::shared_ptr<const Texture> tex;

  template <class V>
  void VisitFields(V& v) {
    v("info", info);
    v("rateOnTrigger", rateOnTrigger, Range{0, 1000});
    v("isDockingWaypoint", isDockingWaypoint);
  }

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

}  // namespace bm
