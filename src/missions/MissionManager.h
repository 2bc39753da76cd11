#pragma once
// A route mission: the ship starts at point 0 and sails to one or two objectives
// created at the following points (deliver, rescue or collect, by the route's
// type). The indicator arrow points at the objective due; each objective's
// report advances the route, and the report of the last one, from its own place,
// ends the mission. A jump to a listed destination runs behind a camera fade.
#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/math/Math.h"

namespace bm {

class IndicatorArrows;

class MissionManager : public Component {
  BM_COMPONENT(MissionManager)
 public:
  enum class MissionType : int { DELIVER = 0, RESCUE = 1, COLLECT = 2 };

  // One point of the route.
  struct Waypoints {
    Vec3 pos{0};
    Vec3 rot{0};  // Euler angles, degrees
    template <class V>
    void VisitFields(V& v) {
      v("pos", pos, Range{-1e6, 1e6});
      v("rot", rot, Range{-360, 360});
    }
  };

  static inline Ref<MissionManager> instance;

  std::vector<Waypoints> listWaypoints;  // 0: the ship's start; then the objectives
  std::vector<Ref<Transform>> listJump;  // jump destinations
  Ref<Transform> specialWaypoint;        // the start for special vessels
  Ref<Transform> targetJump;             // the destination chosen last
  int indexWaypoint = 0;                 // the objective reached last (0: none yet)
  std::vector<std::string> path;         // objective templates, by the mission type
  MissionType missionType = MissionType::DELIVER;
  bool spawnDockWaypoint = false;
  Ref<GameObject> indicatorObj;
  Ref<IndicatorArrows> indicatorArrows;
  bool canJump = true;
  int jumpTravelIndex = 0;

  template <class V>
  void VisitFields(V& v) {
    v("listWaypoints", listWaypoints);
    v("listJump", listJump);
    v("specialWaypoint", specialWaypoint);
    v("missionType", missionType);
    v("spawnDockWaypoint", spawnDockWaypoint);
  }

  // An objective reports that it was reached or completed, from its own position.
  void WaypointTrigger(Vec3 position);
  // Jumps to the next listed destination behind a fade (for a button).
  void JumpTravel();
  // The route has ended; later reports change nothing.
  bool finished() const { return finished_; }

  static std::vector<std::string> PathFor(MissionType type, bool spawnDockWaypoint);

  void Start() override;
  void OnDestroy() override;

 private:
  void PointIndicator(Vec3 target);
  bool finished_ = false;
};

BM_ENUM_NAMES(MissionManager::MissionType, {"DELIVER", MissionManager::MissionType::DELIVER},
              {"RESCUE", MissionManager::MissionType::RESCUE}, {"COLLECT", MissionManager::MissionType::COLLECT});

// Indicator arrow shared by both route managers: created from "IndicatorArrows"
// on first use, then pointed at `target`.
void PointRouteIndicator(Ref<GameObject>& indicatorObj, Ref<IndicatorArrows>& arrows, Vec3 target);

}  // namespace bm
