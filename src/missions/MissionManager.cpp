#include "missions/MissionManager.h"

#include "audio/SoundsManager.h"
#include "camera/FadeTransition.h"
#include "hud/HudManager.h"
#include "hud/IndicatorArrows.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "vessel/ShipController.h"

namespace bm {
namespace {

// Positions of an objective and of its route point agree within this (m): a
// report carries the objective's position, which float arithmetic may round.
constexpr float kSamePlace = 0.5f;

}  // namespace

void PointRouteIndicator(Ref<GameObject>& indicatorObj, Ref<IndicatorArrows>& arrows, Vec3 target) {
  if (!arrows) {
    auto t = Resources::LoadTemplate("IndicatorArrows");
    if (!t) return;  // the resource store has named the missing template
    GameObject* created = Instantiate(*t);
    indicatorObj = created;
    arrows = created->GetComponent<IndicatorArrows>();
  }
  if (IndicatorArrows* a = arrows.get()) a->target = target;
}

std::vector<std::string> MissionManager::PathFor(MissionType type, bool spawnDockWaypoint) {
  switch (type) {
    case MissionType::COLLECT: return {"MissionCollectObj", "MissionWaypoint"};
    case MissionType::RESCUE: return {"MissionRescueObj", "MissionWaypointDockCustom"};
    case MissionType::DELIVER: break;
  }
  return {spawnDockWaypoint ? "MissionWaypointDockCustom" : "MissionWaypoint"};
}

void MissionManager::Start() {
  instance = this;
  indexWaypoint = 0;
  path = PathFor(missionType, spawnDockWaypoint);
  for (size_t i = 0; i + 1 < listWaypoints.size() && i < path.size(); ++i)
    if (auto t = Resources::LoadTemplate(path[i]))
      Instantiate(*t, listWaypoints[i + 1].pos, Euler(listWaypoints[i + 1].rot));
  if (listWaypoints.size() > 1) PointIndicator(listWaypoints[1].pos);
  // The jump button may be pressed again once the ship has been moved.
  FadeTransition::onDoneFadeOUT.Subscribe(this, [this](const std::string& tag) {
    if (tag == "ChangeShipPos") canJump = true;
  });
  ShipController* ship = ShipController::instance.get();
  if (!ship || listWaypoints.empty()) return;
  if (ship->special && specialWaypoint)
    ship->ChangePos(specialWaypoint->position(), specialWaypoint->rotation(), true);
  else
    ship->ChangePos(listWaypoints[0].pos, Euler(listWaypoints[0].rot), true);
}

void MissionManager::OnDestroy() { FadeTransition::onDoneFadeOUT.Unsubscribe(this); }

void MissionManager::PointIndicator(Vec3 target) { PointRouteIndicator(indicatorObj, indicatorArrows, target); }

void MissionManager::WaypointTrigger(Vec3 position) {
  // A delivery objective reports on every entry; after the end nothing moves.
  if (finished_) return;
  if (SoundsManager* sounds = SoundsManager::instance.get()) sounds->PlayWaypoint();
  const int last = static_cast<int>(listWaypoints.size()) - 1;
  indexWaypoint = std::min(indexWaypoint + 1, std::max(last, 0));
  HudManager* hud = HudManager::instance.get();
  const bool here = last >= 0 && glm::distance(position, listWaypoints[static_cast<size_t>(indexWaypoint)].pos) <= kSamePlace;
  if (here && indexWaypoint >= last) {
    finished_ = true;
    if (hud) {
      hud->StopShip();
      StartRoutine(hud->ShowFinalMission());
    }
    return;
  }
  if (indexWaypoint < last) {
    if (hud) hud->ShowInfo("Great! Now go to the next objective!", 0, 0);
    PointIndicator(listWaypoints[static_cast<size_t>(indexWaypoint) + 1].pos);
  }
}

void MissionManager::JumpTravel() {
  if (!canJump || jumpTravelIndex >= static_cast<int>(listJump.size())) return;
  // A relocation's fade would take the place of a scene load's, whose end would
  // then never come: while the scene loads there is no jump.
  HudManager* hud = HudManager::instance.get();
  if (hud && hud->isLoading) return;
  canJump = false;
  targetJump = listJump[static_cast<size_t>(jumpTravelIndex)];
  if (missionType == MissionType::RESCUE)
    ++jumpTravelIndex;
  else
    jumpTravelIndex = 0;
  // The HUD moves the ship to its jump position once the screen is black.
  if (hud)
    if (Transform* to = targetJump.get()) hud->jumpPos = to->position();
  FadeTransition::FadeOUT(2, "ChangeShipPos", FadeType::CAM);
}

BM_REGISTER_COMPONENT(MissionManager)

}  // namespace bm
