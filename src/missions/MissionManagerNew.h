#pragma once
// The numbered-mission runtime. Only the waypoint reports from the player's ship
// exist yet (kept as the last indices seen); the runtime is filled in later.
#include "platform/core/ComponentRegistry.h"
#include "catalogue/MissionItem.h"

namespace bm {

class MissionManagerNew : public Component {
  BM_COMPONENT(MissionManagerNew)
 public:
  static inline Ref<MissionManagerNew> instance;

  MissionItem missionItem;  // given by the loader right after creation
  int lastEnteredWaypoint = -1;
  int lastExitedWaypoint = -1;

  void Awake() override { instance = this; }
  void WaypointEnter(int index) { lastEnteredWaypoint = index; }
  void WaypointExit(int index) { lastExitedWaypoint = index; }
};

}  // namespace bm
