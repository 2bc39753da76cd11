#include "missions/MissionAirplaneDrop.h"

#include "missions/MissionManagerNew.h"
#include "missions/PropAirplaneController.h"
#include "ocean/OceanManagerNew.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "vessel/SimpleBouyancy.h"

namespace bm {

// The airplane flies this far past the last waypoint when it leaves.
constexpr float kSendAwayDistance = 150'000;
constexpr float kDropArrival = 2;  // m from its target the airplane lets a crate go

void MissionAirplaneDrop::Start() {
  MissionManagerNew::onWaypointEnter.Subscribe(this, [this](int index) { WaypointEnter(index); });
}

void MissionAirplaneDrop::OnDestroy() { MissionManagerNew::onWaypointEnter.Unsubscribe(this); }

int MissionAirplaneDrop::WaypointCount() const {
  const MissionManagerNew* m = MissionManagerNew::instance.get();
  return m ? static_cast<int>(m->listWaypoints.size()) : 0;
}

Vec3 MissionAirplaneDrop::WaypointPosition(int index) const {
  const MissionManagerNew* m = MissionManagerNew::instance.get();
  if (!m || index < 0 || index >= WaypointCount()) return Vec3(0);
  const Transform* t = m->listWaypoints[static_cast<size_t>(index)].transform.get();
  return t ? t->position() : Vec3(0);
}

void MissionAirplaneDrop::WaypointEnter(int index) {
  MissionManagerNew* mission = MissionManagerNew::instance.get();
  if (!mission || sentAway_) return;
  currentIndex = index;
  if (index == 1) {
    // One airplane per mission: a second report of waypoint 1 changes nothing.
    if (!airplaneTransform) Play(1);
    return;
  }
  if (!airplaneTransform) {
    LogError("airdrop mission: waypoint ", index, " handed over before the airplane was sent (waypoint 1)");
    return;
  }
  const int last = WaypointCount() - 1;
  if (index < last) {
    const Vec3 next = WaypointPosition(index + 1);
    PropAirplaneController::TargetPos = Vec3(next.x, 300, next.z);
  } else {
    // Away past the last waypoint, in the direction it lies from the mission's
    // first one, and no more crates.
    const Vec3 p = WaypointPosition(index);
    Vec3 away = p - WaypointPosition(0);
    away.y = 0;
    away = glm::length(away) > 1 ? glm::normalize(away) : Vec3(0, 0, 1);
    PropAirplaneController::TargetPos = Vec3(p.x, 300, p.z) + away * kSendAwayDistance;
    sentAway_ = true;
  }
  dropedTransform = nullptr;
  if (GameObject* crate = dropedObj.get()) Destroy(crate);
  dropedObj = nullptr;
  simpleBouyancy = nullptr;
  mission->ProcessWaypointEnter(index);
  mission->EnableTrigger(999);
}

void MissionAirplaneDrop::Play(int index) {
  MissionManagerNew* mission = MissionManagerNew::instance.get();
  missionManagerNew = mission;
  // The airplane flies from waypoint 1 to drop at waypoint 2: three waypoints at least.
  if (WaypointCount() < 3) {
    LogError("airdrop mission needs at least three waypoints, has ", WaypointCount());
    return;
  }
  auto plane = airplane.Get();
  if (!plane) return;  // the resource store has named the missing template
  const Vec3 over = WaypointPosition(index);
  GameObject* created = Instantiate(*plane, Vec3(over.x, 400, over.z), Quat(1, 0, 0, 0));
  airplaneTransform = &created->transform();
  propAirplaneController = created->GetComponent<PropAirplaneController>();
  const Vec3 next = WaypointPosition(index + 1);
  PropAirplaneController::TargetPos = Vec3(next.x, 300, next.z);
  mission->ProcessWaypointEnter(index);
  mission->EnableTrigger(999);
}

void MissionAirplaneDrop::Update() {
  Transform* plane = airplaneTransform.get();
  MissionManagerNew* mission = missionManagerNew.get();
  if (!plane || !mission) return;
  const PropAirplaneController* pilot = propAirplaneController.get();
  const bool arrived = pilot ? pilot->PassedTarget(kDropArrival)
                             : glm::distance(plane->position(), PropAirplaneController::TargetPos) < kDropArrival;
  if (arrived && !sentAway_) {
    // Circle over the mission area, and drop a crate if none is out.
    const Vec3 w = WaypointPosition(Random::Range(0, WaypointCount()));
    PropAirplaneController::TargetPos = Vec3(w.x, plane->position().y, w.z);
    if (!dropedObj) {
      if (auto crate = drop.Get()) {
        GameObject* created = Instantiate(*crate, plane->position(), Quat(1, 0, 0, 0));
        dropedObj = created;
        dropedTransform = &created->transform();
        simpleBouyancy = created->GetComponent<SimpleBouyancy>();
      }
    }
  }
  Transform* crate = dropedTransform.get();
  if (!crate) {
    mission->currentWaypointPos = plane->position();
    return;
  }
  mission->currentWaypointPos = crate->position();
  if (SimpleBouyancy* floating = simpleBouyancy.get(); floating && floating->onOcean) {
    simpleBouyancy = nullptr;
    if (OceanManagerNew* ocean = OceanManagerNew::instance.get()) ocean->mat->SetFloat("_ShowWaypoint", 1);
    mission->EnableTrigger(currentIndex + 1);
  }
}

BM_REGISTER_COMPONENT(MissionAirplaneDrop)

}  // namespace bm
