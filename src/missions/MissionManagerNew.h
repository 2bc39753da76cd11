#pragma once
// The numbered-mission runtime: the mission object's component, with the
// mission's waypoints as the object's children. It sets the mission's weather and
// hour, puts the ship on the first waypoint, shows one waypoint at a time (the
// marker on the sea, the HUD's icon and jump button), enables only the due
// waypoint's trigger, runs a timed waypoint's fill down while the ship is inside,
// advances with the completed step's instruction (or hands the completion to a
// mission script through onWaypointEnter), and after the last step stops the
// ship, starts the HUD's end sequence and queues the mission's reward vessel.
//
// Which waypoint is due is expressed by the enabled trigger and the shown marker;
// the fill lives only in the ocean material's "_WaypointFill". A KeepClearWaters
// beside it is given the route still to sail, so traffic keeps out of it.
#include <vector>

#include "catalogue/MissionItem.h"
#include "missions/Waypoint.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Event.h"
#include "traffic/PropShipController.h"
#include "weather/WeatherSystem.h"

namespace bm {

class Material;

class MissionManagerNew : public Component {
  BM_COMPONENT(MissionManagerNew)
 public:
  static inline Ref<MissionManagerNew> instance;
  // Completion of a waypoint whose autoChangeWaypoint is false, by index.
  static inline Event<int> onWaypointEnter;

  std::vector<Waypoint> listWaypoints;
  WeatherSystem::Weather weather = WeatherSystem::Weather::PARTLY_CLOUDY;
  float hour = 16;
  bool isCountingFill = false;
  Vec3 currentWaypointPos{0};  // where the HUD icon points; mission scripts may move it
  MissionItem missionItem;     // given by the loader right after creation
  Ref<GameObject> propShip;    // a traffic ship to be turned into place; optional
  Vec3 targetPropRot{0};       // its wanted Euler angles, degrees
  Ref<PropShipController> propShipController;  // cleared once it lies as wanted
  float posY = 0;              // smoothed height of the HUD icon

  template <class V>
  void VisitFields(V& v) {
    v("listWaypoints", listWaypoints);
    v("weather", weather);
    v("hour", hour, Range{0, 24});
    v("propShip", propShip);
    v("targetPropRot", targetPropRot, Range{-360, 360});
  }

  void WaypointEnter(int index);
  void WaypointExit(int index);
  void ProcessWaypointEnter(int index);
  // Enables the due waypoint's trigger and disables the others; an index past the
  // list disables all.
  void EnableTrigger(int index);

  // The waypoint last shown (for run reports); -1 before any.
  int shownWaypoint() const { return shownWaypoint_; }
  // The last waypoint has been completed: nothing advances any more.
  bool completed() const { return completed_; }
  // Game time the mission has taken: from its first frame to its completion, or
  // until now while it runs.
  double missionTime() const;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void ShowWaypoint(int index);
  // Gives the route from waypoint `from` on to the mission's KeepClearWaters, if any.
  void KeepRouteClear(int from);
  void WaypointIconUpdate();
  void Complete();
  void StopFill();
  int& InsideCount(int index);
  Routine FillCounter(int index, float targetFill);
  static Material* OceanMaterial();

  RoutineHandle fillRoutine_;
  int fillIndex_ = -1;              // the waypoint the running fill belongs to
  std::vector<int> collidersInside_;  // per timed waypoint: hull colliders inside
  int shownWaypoint_ = -1;
  bool completed_ = false;
  double startTime_ = -1, completedTime_ = -1;
};

}  // namespace bm
