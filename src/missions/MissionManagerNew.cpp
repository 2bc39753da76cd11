/*
 * Runs one mission from its first waypoint to its end sequence, with one waypoint due at a time.
 * Trigger reports arrive through WaypointEnter and WaypointExit. A timed waypoint first drains the
 * marker's fill in a coroutine, which then calls WaypointEnter again. Completion goes through
 * ProcessWaypointEnter, which shows the next waypoint and opens its trigger, or calls Complete
 * after the last one. The fill is kept in the ocean material, so pausing, resuming and completing
 * all read the same value there.
 */
#include "missions/MissionManagerNew.h"

#include "hud/HudManager.h"
#include "menu/RewardManager.h"
#include "missions/MissionRules.h"
#include "ocean/OceanManagerNew.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider.h"
#include "traffic/KeepClearWaters.h"
#include "vessel/ShipController.h"

namespace bm {

Material* MissionManagerNew::OceanMaterial() {
  OceanManagerNew* ocean = OceanManagerNew::instance.get();
  return ocean ? ocean->mat.get() : nullptr;
}

// Shows the first waypoint before Start runs, so the marker and HUD state do not wait for the ship
// to be placed. With an empty list shownWaypoint_ stays -1.
void MissionManagerNew::Awake() {
  instance = this;
  // Waypoint positions are authored in world coordinates.
  transform().SetPosition(Vec3(0));
  if (GameObject* ship = propShip.get()) propShipController = ship->GetComponent<PropShipController>();
  if (listWaypoints.empty()) {
    LogError("mission \"", gameObject().name, "\" has no waypoints");
    return;
  }
  ShowWaypoint(0);
}

// startTime_ is negative until Start, which gives 0. A mission started at 12 and completed at 95
// reports 83 from then on, however long the end sequence runs.
double MissionManagerNew::missionTime() const {
  if (startTime_ < 0) return 0;
  return (completed_ ? completedTime_ : Engine::Current().time()) - startTime_;
}

void MissionManagerNew::Start() {
  startTime_ = Engine::Current().time();
  KeepRouteClear(shownWaypoint_);  // its waters may have come after this component
  if (WeatherSystem* w = WeatherSystem::instance.get()) {
    w->SetWeather(weather);
    w->SetTime(hour, false);
  }
  if (listWaypoints.empty()) return;
  if (Transform* start = listWaypoints[0].transform.get())
    if (ShipController* ship = ShipController::instance.get())
      ship->ChangePos(start->position(), start->rotation(), true);
}

void MissionManagerNew::Update() { WaypointIconUpdate(); }

// A start index equal to the list size yields an empty route, which is how Complete releases the
// waters.
void MissionManagerNew::KeepRouteClear(int from) {
  KeepClearWaters* waters = GetComponent<KeepClearWaters>();
  if (!waters) return;
  std::vector<KeepClearWaters::Mark> route;
  // shownWaypoint_ is -1 for an empty list; unclamped, the cast to size_t would make it a huge
  // index.
  for (size_t i = static_cast<size_t>(std::max(0, from)); i < listWaypoints.size(); ++i)
    if (const Transform* t = listWaypoints[i].transform.get())
      route.push_back({t->position(), !listWaypoints[i].canJumpToMe});
  waters->SetRoute(std::move(route));
}

// The index must be valid, as it is not checked here: callers pass 0 for a filled list or an index
// already compared with the count.
void MissionManagerNew::ShowWaypoint(int index) {
  const Waypoint& w = listWaypoints[static_cast<size_t>(index)];
  shownWaypoint_ = index;
  KeepRouteClear(index);
  const Vec3 position = w.transform ? w.transform->position() : Vec3(0);
  if (Material* mat = OceanMaterial()) {
    // The material takes the negated position: a waypoint at x 120, z -40 is sent as -120 and 40.
    mat->SetFloat("_WaypointPosX", -position.x);
    mat->SetFloat("_WaypointPosZ", -position.z);
    mat->SetFloat("_WaypointFill", 1);
    mat->SetFloat("_WaypointAngle", w.angle);
    // A waypoint with a picture of its own shows it; without one the sea keeps its
    // ring (an empty texture would paint the marker's whole square).
    if (w.tex) mat->SetTexture("_TexWaypoint", w.tex);
    mat->SetFloat("_ShowWaypoint", w.isVisible ? 1.0f : 0.0f);
  }
  currentWaypointPos = position;
  if (HudManager* hud = HudManager::instance.get()) {
    hud->ShowJumpBtn(w.canJumpToMe, position);
    hud->ShowWaypointIcon();
  }
}

// Only the height is smoothed, carried from frame to frame in posY; x and z follow
// currentWaypointPos at once. The distance to the ship sets both the target height and the alpha.
void MissionManagerNew::WaypointIconUpdate() {
  ShipController* ship = ShipController::instance.get();
  HudManager* hud = HudManager::instance.get();
  if (!ship || !hud) return;
  const float d = glm::distance(currentWaypointPos, ship->transform().position());
  posY = MissionRules::IconHeightStep(posY, MissionRules::IconTargetHeight(currentWaypointPos.y, d), Time::deltaTime());
  hud->SetWaypointAlpha(MissionRules::IconAlpha(d));
  hud->SetWaypointPos(Vec3(currentWaypointPos.x, posY, currentWaypointPos.z));
}

// A timed waypoint counts down while its fill is not 0. At 0, or when there is no ocean material
// to hold a fill, the entry counts as completion.
void MissionManagerNew::WaypointEnter(int index) {
  if (completed_ || index < 0 || index >= static_cast<int>(listWaypoints.size())) return;
  const Waypoint& w = listWaypoints[static_cast<size_t>(index)];
  const Material* mat = OceanMaterial();
  if (w.useTime && mat && mat->GetFloat("_WaypointFill", 1) != 0) {
    // Each hull collider reports its own entry; one count runs per waypoint.
    ++InsideCount(index);
    if (fillIndex_ != index) {
      StopFill();
      fillIndex_ = index;
      fillRoutine_ = StartRoutine(FillCounter(index, 0));
    }
    return;
  }
  if (w.autoChangeWaypoint)
    ProcessWaypointEnter(index);
  else
    onWaypointEnter.Raise(index);
}

void MissionManagerNew::WaypointExit(int index) {
  if (index < 0 || index >= static_cast<int>(listWaypoints.size())) return;
  if (!listWaypoints[static_cast<size_t>(index)].useTime) return;
  int& inside = InsideCount(index);
  // ProcessWaypointEnter zeroes the counts, so an exit reported after that must not take them
  // below 0.
  if (inside > 0) --inside;
  // The count pauses only when the last collider of the hull has left this very
  // waypoint; the fill stays where it is and a later entry resumes from there.
  if (inside == 0 && fillIndex_ == index) StopFill();
}

// Sized on first use, and reset to zeros whenever the number of waypoints has changed.
int& MissionManagerNew::InsideCount(int index) {
  if (collidersInside_.size() != listWaypoints.size()) collidersInside_.assign(listWaypoints.size(), 0);
  return collidersInside_[static_cast<size_t>(index)];
}

void MissionManagerNew::StopFill() {
  isCountingFill = false;
  if (fillRoutine_) StopRoutine(fillRoutine_);
  fillRoutine_ = {};
  fillIndex_ = -1;
}

// Lowers the fill one step per frame. It reads the value back from the material each time, so a
// count stopped at 0.4 goes on from 0.4 when restarted.
Routine MissionManagerNew::FillCounter(int index, float targetFill) {
  isCountingFill = true;
  while (isCountingFill) {
    Material* mat = OceanMaterial();
    if (!mat) break;
    const float fill = mat->GetFloat("_WaypointFill", 1);
    // The comparison is exact, so FillStep has to land on targetFill itself and not step past it.
    if (fill == targetFill) {
      isCountingFill = false;
      // The handle is cleared before WaypointEnter, because that call can reach StopFill, which
      // would otherwise stop this very routine while it is running.
      fillRoutine_ = {};
      fillIndex_ = -1;
      WaypointEnter(index);  // with the fill at 0 this completes the waypoint
      co_return;
    }
    mat->SetFloat("_WaypointFill", MissionRules::FillStep(fill, targetFill, Time::deltaTime()));
    co_await NextFrame{};
  }
}

void MissionManagerNew::ProcessWaypointEnter(int index) {
  if (completed_ || index < 0) return;
  StopFill();
  std::fill(collidersInside_.begin(), collidersInside_.end(), 0);
  const int count = static_cast<int>(listWaypoints.size());
  if (index + 1 < count) {
    if (HudManager* hud = HudManager::instance.get())
      hud->ShowInfo(listWaypoints[static_cast<size_t>(index)].text, 0, 15);
    // ShowWaypoint sets the fill back to 1 before the next trigger opens. In the other order, an
    // entry into a timed waypoint could find the previous one's 0 and complete at once.
    ShowWaypoint(index + 1);
    EnableTrigger(index + 1);
    return;
  }
  if (PropShipController* prop = propShipController.get()) {
    const Vec3 euler = EulerAngles(prop->transform().rotation());
    // Until the prop ship's rotation is within tolerance the last step stays open, and a later
    // call tests it again.
    if (MissionRules::RotationError(euler, targetPropRot) > MissionRules::kPropRotTolerance) return;
    prop->ForceThrustMin();
    propShipController = nullptr;
  }
  Complete();
}

void MissionManagerNew::Complete() {
  // Latched: a second report of the last waypoint (another hull collider, or the
  // ship drifting out and back) must not end the mission twice.
  completed_ = true;
  completedTime_ = Engine::Current().time();
  KeepRouteClear(static_cast<int>(listWaypoints.size()));  // the sea is open again
  EnableTrigger(static_cast<int>(listWaypoints.size()));
  if (HudManager* hud = HudManager::instance.get()) {
    hud->StopShip();
    StartRoutine(hud->ShowFinalMission());
  }
  // Both an empty string and the text "NULL" mean that the mission has no reward.
  if (missionItem.reward.empty() || missionItem.reward == "NULL") return;
  auto window = Resources::LoadTemplate("RewardManager");
  if (!window) return;  // the resource store has named the missing template
  GameObject* created = Instantiate(*window);
  // The reward window has to outlive the mission's scene, so it is kept across scene loads.
  DontDestroyOnLoad(created);
  if (auto* rewards = created->GetComponent<RewardManager>())
    rewards->listReward.push_back(Reward{"ship", missionItem.reward});
}

void MissionManagerNew::EnableTrigger(int index) {
  for (size_t i = 0; i < listWaypoints.size(); ++i)
    if (Transform* t = listWaypoints[i].transform.get())
      if (auto* box = t->gameObject().GetComponent<BoxCollider>())
        box->SetEnabled(static_cast<int>(i) == index);
}

BM_REGISTER_COMPONENT(MissionManagerNew)

}  // namespace bm
