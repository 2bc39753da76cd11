#pragma once
// The airdrop mission's script, beside the mission runtime on the mission object.
// It takes the hand-over of the waypoints whose autoChangeWaypoint is false: at
// waypoint 1 an airplane appears over it and flies to waypoint 2, where it drops a
// crate on a parachute; once the crate floats that waypoint can be entered, which
// picks the crate up and sends the airplane on to the next waypoint; the last
// pick-up sends it away and ends the mission. No waypoint can be entered while a
// crate is on its way down.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"

namespace bm {

class MissionManagerNew;
class PropAirplaneController;
class SimpleBouyancy;

class MissionAirplaneDrop : public Component {
  BM_COMPONENT(MissionAirplaneDrop)
 public:
  TemplateRef airplane;  // carries PropAirplaneController
  TemplateRef drop;      // the crate: AirdropController and SimpleBouyancy
  Ref<Transform> airplaneTransform;
  Ref<MissionManagerNew> missionManagerNew;
  Ref<PropAirplaneController> propAirplaneController;
  Ref<GameObject> dropedObj;
  Ref<Transform> dropedTransform;
  int currentIndex = 0;
  Ref<SimpleBouyancy> simpleBouyancy;  // the crate's, until it has landed

  template <class V>
  void VisitFields(V& v) {
    v("airplane", airplane);
    v("drop", drop);
  }

  // A waypoint handed over by the runtime's onWaypointEnter.
  void WaypointEnter(int index);
  // The airplane has been sent away: no more crates.
  bool sentAway() const { return sentAway_; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Play(int index);
  Vec3 WaypointPosition(int index) const;
  int WaypointCount() const;

  bool sentAway_ = false;
};

}  // namespace bm
