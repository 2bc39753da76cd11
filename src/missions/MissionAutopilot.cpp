#include "missions/MissionAutopilot.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "hud/HudManager.h"
#include "missions/MissionManagerNew.h"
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

// The heading an instruction asks for, written "(090)"; -1 when none.
float AskedHeading(const std::string& text) {
  for (size_t i = text.find('('); i != std::string::npos; i = text.find('(', i + 1)) {
    if (i + 4 < text.size() && text[i + 4] == ')' && std::isdigit(static_cast<unsigned char>(text[i + 1])) &&
        std::isdigit(static_cast<unsigned char>(text[i + 2])) && std::isdigit(static_cast<unsigned char>(text[i + 3])))
      return static_cast<float>(std::stoi(text.substr(i + 1, 3)));
  }
  return -1;
}

// The ship the mission asks to be turned: the mission's own, or else the traffic
// ship nearest to a point, as the player sees it on the water.
GameObject* ShipToTurn(Vec3 near) {
  if (const MissionManagerNew* mission = MissionManagerNew::instance.get())
    if (GameObject* own = mission->propShip.get()) return own;
  GameObject* best = nullptr;
  float bestDistance = 3000;
  for (GameObject* go : FindGameObjectsWithTag("PropShip"))
    if (float d = glm::distance(Flat(go->transform().position()), Flat(near)); d < bestDistance) {
      best = go;
      bestDistance = d;
    }
  return best;
}

}  // namespace

float MissionAutopilot::HullLength(const ShipController& ship) const {
  float length = 10;
  for (const BoxCollider* box : ship.gameObject().GetComponentsInChildren<BoxCollider>())
    if (!box->isTrigger()) length = std::max(length, box->size().z);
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
  const Material* mat = OceanManagerNew::instance ? OceanManagerNew::instance->mat.get() : nullptr;
  const float fill = mat ? mat->GetFloat("_WaypointFill", 1) : 1;
  const bool filling = fill < lastFill_;
  lastFill_ = fill;
  const bool hold = AsksToHold(instruction_);

  Task push;
  if (PushTask(*ship, target, push)) {
    if (push.stop) {
      if (!stopping_) hud->StopShip();
      stopping_ = true;
      return;
    }
    stopping_ = false;
    Steer(*hud, *ship, push.target);
    SetThrust(*hud, *ship, push.thrust);
    return;
  }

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

bool MissionAutopilot::PushTask(const ShipController& ship, Vec3 marker, Task& task) {
  if (instruction_.find("Push") == std::string::npos) return false;
  const float wanted = AskedHeading(instruction_);
  GameObject* other = ShipToTurn(marker);
  if (wanted < 0 || !other) return false;
  const Transform& prop = other->transform();
  const float error = DeltaAngle(EulerAngles(prop.rotation()).y, wanted);
  const Vec3 own = ship.transform().position();
  const float dt = Time::deltaTime();
  if (std::abs(error) < 8) {  // the mission asks for ten
    // She lies as asked: into the marker, and out and in again if already there.
    lined_ = false;
    const float d = glm::distance(Flat(own), Flat(marker));
    reportTime_ = d < 60 ? reportTime_ + dt : 0;
    const bool leave = reportTime_ > 10;
    if (reportTime_ > 60) reportTime_ = 0;
    const Vec3 away = marker + glm::normalize(Vec3(own.x - marker.x, 0, own.z - marker.z) + Vec3(1e-3f, 0, 0)) * 400.0f;
    task = {leave ? away : marker, 1, false};
    return true;
  }
  // To swing her bow to starboard, push the bow from port or the stern from
  // starboard (and the other way round): take the end on this ship's side.
  const float turn = error > 0 ? 1.0f : -1.0f;
  const Vec3 right = prop.right(), forward = prop.forward();
  const float length = hullLength;
  const Vec3 own2 = own - prop.position();
  const bool useBow = glm::dot(own2, right) * turn < 0;  // on her port side when turning to starboard
  const float end = useBow ? 1.0f : -1.0f;
  const float side = -turn * end;  // the side of her hull to push from
  const Vec3 bow = prop.position() + forward * (12.0f * end);
  const Vec3 staging = bow + right * (side * (1.5f * length + 25));
  const float heading = EulerAngles(ship.transform().rotation()).y;
  const float pushHeading = glm::degrees(std::atan2(-side * right.x, -side * right.z));
  const float offCourse = std::abs(DeltaAngle(heading, pushHeading));
  const bool facing = offCourse < 25;
  const float fromStaging = glm::distance(Flat(own), Flat(staging));
  // Once lined up, a push that swings the bow off by a little keeps pushing.
  if (lined_ && (glm::length(Flat(bow - own)) > 2.5f * length || offCourse > 60)) lined_ = false;
  if (!lined_ && fromStaging < 40 && facing) lined_ = true, runUp_ = false;
  // She swings on after a push: leave her once her swing would carry her the rest
  // of the way (yaw, in degrees per second, times about ten seconds of coasting).
  if (const Rigidbody* rb = other->GetComponent<Rigidbody>(); lined_ && rb) {
    const float swing = glm::degrees(rb->angularVelocity().y) * 10.0f;
    if (swing * error > 0 && std::abs(swing) >= std::abs(error)) lined_ = false;
  }
  // The staging point is reached along the push's line, from a run-up behind it,
  // so the ship arrives there facing her instead of circling it.
  const Vec3 pushDir = glm::normalize(Vec3(-side * right.x, 0, -side * right.z) + Vec3(1e-6f, 0, 0));
  const Vec3 runUp = staging - pushDir * 80.0f;
  if (!lined_ && !runUp_ && glm::distance(Flat(own), Flat(runUp)) < 25) runUp_ = true;
  if (runUp_ && fromStaging > 60 && glm::dot(Flat(own - staging), Flat(pushDir)) > 0) runUp_ = false;  // ran past it
  if (lined_) {
    task = {bow, 1, false};
  } else if (runUp_) {
    task = {staging, 1, false};
  } else {
    const float fromRunUp = glm::distance(Flat(own), Flat(runUp));
    task = {runUp, fromRunUp < 200 ? 1 : 2, false};
  }
  return true;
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
