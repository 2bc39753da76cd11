#include "missions/MissionAutopilot.h"

#include <algorithm>
#include <cmath>

#include "hud/HudManager.h"
#include "ocean/OceanManagerNew.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "vessel/ShipController.h"

namespace bm {
namespace {

// An instruction that asks the player to stop and wait in the marker.
bool AsksToHold(const std::string& text) {
  for (const char* word : {"hold", "Hold", "Stop", "stop", "wait", "Wait"})
    if (text.find(word) != std::string::npos) return true;
  return false;
}

Vec2 Flat(Vec3 v) { return Vec2(v.x, v.z); }

}  // namespace

float MissionAutopilot::HullLength(const ShipController& ship) const {
  float length = 10;
  for (const BoxCollider* box : ship.gameObject().GetComponentsInChildren<BoxCollider>())
    if (!box->isTrigger) length = std::max(length, box->size.z);
  return length;
}

void MissionAutopilot::SetThrust(HudManager& hud, ShipController& ship, int level) {
  // One press per frame, as a player steps the thrust lever.
  const int now = static_cast<int>(ship.ship->thrust);
  if (now < level) hud.ThrustStep(+1);
  if (now > level) hud.ThrustStep(-1);
}

void MissionAutopilot::Steer(HudManager& hud, ShipController& ship, Vec3 target) {
  const Transform& t = ship.transform();
  const Vec2 to = Flat(target) - Flat(t.position());
  const float wanted = glm::degrees(std::atan2(to.x, to.y));
  const float yaw = EulerAngles(t.rotation()).y;
  // Lead the turn by the yaw rate, so the bow does not swing past the mark.
  const float error = DeltaAngle(yaw, wanted) - yawRate_ * 1.5f;
  int helm = 0;
  if (error > 4) helm = 1;
  if (error < -4) helm = -1;
  if (helm != helm_) {
    hud.Helm(helm);
    helm_ = helm;
  }
}

void MissionAutopilot::Update() {
  HudManager* hud = HudManager::instance.get();
  ShipController* ship = ShipController::instance.get();
  const float dt = Time::deltaTime();
  if (!hud || !ship || !ship->ship || dt <= 0) return;
  if (hullLength <= 0) hullLength = HullLength(*ship);

  const Transform& t = ship->transform();
  const float yaw = EulerAngles(t.rotation()).y;
  yawRate_ = DeltaAngle(previousYaw_, yaw) / dt;
  previousYaw_ = yaw;
  const float speed = ship->rb ? glm::length(Flat(ship->rb->velocity())) : 0;
  topSpeed_ = std::max(topSpeed_, speed);

  if (!hud->defaultHudVisible() && !(hud->mapObj && hud->mapObj->activeSelf())) return;  // a window is open
  if (hud->objInfoBox && hud->objInfoBox->activeSelf() && !hud->textInfo.text.empty())
    instruction_ = hud->textInfo.text;
  if (FollowTutorial(*hud, *ship)) return;
  if (ship->ship->anchored) {
    // The anchor ring takes five seconds; press again only once it has settled.
    anchorWait_ += dt;
    if (hud->anchorDone && anchorWait_ > 1) {
      hud->ChangeAnchor();
      anchorWait_ = 0;
    }
    return;
  }
  if (hud->jumpObj && hud->jumpObj->activeSelf()) {
    hud->JumpTravel();
    return;
  }

  const Vec3 target = hud->waypointPos;
  const float distance = glm::length(Flat(target) - Flat(t.position()));
  const Material* mat = OceanManagerNew::instance ? OceanManagerNew::instance->mat : nullptr;
  const float fill = mat ? mat->GetFloat("_WaypointFill", 1) : 1;
  const bool filling = fill < lastFill_;
  lastFill_ = fill;
  const bool hold = AsksToHold(instruction_);

  // Inside a timed marker whose fill is running down: keep still.
  if (filling) {
    if (!stopping_) hud->StopShip();
    stopping_ = true;
    holdTime_ = 0;
    return;
  }
  // Stopping distance grows with the square of the speed and the size of the hull.
  const float ratio = speed / topSpeed_;
  const float stopDistance = 20 + 3.5f * hullLength * ratio * ratio;
  if (hold && distance < stopDistance) {
    if (!stopping_) hud->StopShip();
    stopping_ = true;
    // Stopped short, or drifting outside the marker: go round again slowly.
    holdTime_ += dt;
    if (holdTime_ < 8 || speed > 0.3f) return;
  }
  stopping_ = false;
  if (speed < 0.3f) holdTime_ = 0;
  Steer(*hud, *ship, target);
  const bool turning = std::abs(DeltaAngle(yaw, glm::degrees(std::atan2(target.x - t.position().x,
                                                                      target.z - t.position().z)))) > 50;
  const float slowDistance = hold ? 150 + 12 * hullLength : 0;
  const bool close = distance < std::max(slowDistance, 4 * hullLength) && (hold || turning);
  SetThrust(*hud, *ship, close ? 1 : 2);
}

bool MissionAutopilot::FollowTutorial(HudManager& hud, ShipController& ship) {
  if (!hud.tutorialObj || !hud.tutorialObj->activeSelf()) return false;
  const std::string& hint = hud.textTutorial.text;
  const bool mapOpen = hud.mapObj && hud.mapObj->activeSelf();
  const int thrust = static_cast<int>(ship.ship->thrust);
  if (hint.find("open the map") != std::string::npos) {
    if (!mapOpen) hud.ToggleMap();
  } else if (mapOpen) {
    hud.ToggleMap();  // back to the controls
  } else if (hint.find("backwards") != std::string::npos) {
    if (thrust > -1) hud.ThrustStep(-1);
  } else if (hint.find("forward") != std::string::npos) {
    if (thrust < 2) hud.ThrustStep(+1);
  }
  return true;
}

BM_REGISTER_COMPONENT(MissionAutopilot)

}  // namespace bm
