#pragma once
// A waypoint sequence: the scene's MissionWaypointCustom waypoints shown one at a
// time with the indicator arrow and their instruction; the last one's report
// ends the mission.
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/math/Math.h"

namespace bm {

class IndicatorArrows;
class MissionWaypointCustom;

class MissionManagerWaypoint : public Component {
  BM_COMPONENT(MissionManagerWaypoint)
 public:
  static inline Ref<MissionManagerWaypoint> instance;

  std::vector<Ref<MissionWaypointCustom>> listWaypointCustom;
  int indexWaypoint = 0;  // the waypoint due
  Vec3 spawnPosition{0};
  Vec3 spawnRotation{0};  // Euler angles, degrees
  bool autoStart = false;
  Ref<GameObject> indicatorObj;
  Ref<IndicatorArrows> indicatorArrows;

  template <class V>
  void VisitFields(V& v) {
    v("listWaypointCustom", listWaypointCustom);
    v("spawnPosition", spawnPosition, Range{-1e6, 1e6});
    v("spawnRotation", spawnRotation, Range{-360, 360});
    v("autoStart", autoStart);
  }

  void WaypointTrigger();
  void WaypointsSetupDelayed() { Invoke(&MissionManagerWaypoint::WaypointsSetup, 1); }
  void WaypointsSetup();

  void Awake() override { instance = this; }
  void Start() override;
};

}  // namespace bm
