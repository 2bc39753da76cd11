#include "traffic/PathFollow.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <string_view>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "traffic/KeepClearWaters.h"
#include "traffic/PathPoints.h"
#include "traffic/PropShipController.h"
#include "vessel/ShipController.h"

namespace bm {

namespace {

// Origin heights of the ship models that sail paths, below the still water line.
constexpr std::array<std::pair<std::string_view, float>, 3> kShipHeights = {{
    {"Prop_Derom", -1.2f},
    {"Prop_EmmaJearsk", -5.5f},
    {"Prop_Griffin", -1.7f},
}};

// m/s per s: a path ship giving way is all but stopped 100 m on from where she
// began to slow at a ferry's speed.
constexpr float kGiveWayDeceleration = 1;

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }
bool IsZero(Vec3 v) { return v.x == 0 && v.y == 0 && v.z == 0; }

}  // namespace

float PathFollow::ShipHeight(const std::string& templateName) {
  for (const auto& [name, height] : kShipHeights)
    if (name == templateName) return height;
  return 0;
}

bool PathFollow::CloseAhead(Vec3 at, Vec3 bow, Vec3 other) {
  const Vec3 d = Flat(other - at);
  const Vec3 course = Flat(bow);
  if (IsZero(course)) return false;
  const Vec3 ahead = glm::normalize(course);
  const float along = glm::dot(d, ahead);
  const float beam = std::abs(ahead.z * d.x - ahead.x * d.z);
  return along > 0 && along < kGiveWayAhead && beam < kGiveWayBeam;
}

// A ship on her path keeps her course, so she gives way by her speed: to the
// player's ship and to a mission's own ships when they lie close ahead of her bow.
bool PathFollow::ShipCloseAhead(const Transform& t) const {
  const Vec3 at = t.position(), bow = t.forward();
  if (const ShipController* player = ShipController::instance.get())
    if (CloseAhead(at, bow, player->transform().position())) return true;
  if (const KeepClearWaters* waters = KeepClearWaters::instance.get())
    for (const Ref<Transform>& ship : waters->ships)
      if (const Transform* s = ship.get(); s && s != &t && CloseAhead(at, bow, s->position())) return true;
  return false;
}

void PathFollow::UpdateBezier() {
  listWaypoints.clear();
  std::vector<PathWaypoint> waypoints;
  for (Transform* child : transform().children()) {
    listWaypoints.emplace_back(child);
    PathWaypoint w{child->position()};
    if (child->childCount() == 3) {
      w.p0 = child->GetChild(0)->position();
      w.p1 = child->GetChild(1)->position();
      w.p2 = child->GetChild(2)->position();
    }
    waypoints.push_back(w);
  }
  listPoints = SamplePath(waypoints, numPoints, loop);
  // A path rebuilt under a moving ship keeps its index within the new points.
  if (!listPoints.empty()) indexWaypoint = std::clamp(indexWaypoint, 0, static_cast<int>(listPoints.size()) - 1);
}

void PathFollow::StopShip() {
  stopShip = true;
  timeToRestart = 0;
}

void PathFollow::Start() {
  _speed = targetSpeed;
  UpdateBezier();
  if (listWaypoints.empty() || routesEmpty) return;
  const auto mover = currentShip.Get();
  if (!mover) return;  // the loader has named the missing template
  const Transform& first = *listWaypoints[0];
  posY = type == Type::AIRPLANE ? first.position().y : ShipHeight(mover->name());
  GameObject* created = Instantiate(*mover, Vec3(first.position().x, posY, first.position().z), first.rotation());
  if (!created) return;
  if (type == Type::SHIP)
    if (auto* prop = created->GetComponent<PropShipController>()) prop->pathFollow = this;
  propTransform = &created->transform();
}

void PathFollow::Update() {
  const float dt = Time::deltaTime();
  waitTime += dt;
  Transform* mover = propTransform.get();
  if (mover && hasPath() && indexWaypoint <= 2) {
    // On the first leg the mover faces from point 1 to point 2 at once, also while
    // it waits to start.
    const Vec3 leg = Flat(listPoints[2] - listPoints[1]);
    targetRotation = -leg;
    if (!IsZero(leg)) mover->SetRotation(LookRotation(leg));
  }
  if (waitTime < waitToInitialize) return;
  if (type == Type::SHIP) ShipMovement(dt);
  else AirplaneMovement(dt);
}

void PathFollow::MoveTowardsTarget(Transform& t, Vec3 target, float dt) {
  t.SetPosition(MoveTowards(t.position(), target, _speed * dt));
}

void PathFollow::EaseHeading(Transform& t, float dt) {
  if (indexWaypoint < 3) return;  // the first leg's heading is set outright
  const Vec3 leg = Flat(listPoints[indexWaypoint] - listPoints[indexWaypoint - 1]);
  targetRotation = -leg;
  if (!IsZero(leg)) t.SetRotation(Slerp(t.rotation(), LookRotation(leg), angleSpeed * dt));
}

void PathFollow::ShipMovement(float dt) {
  Transform* t = propTransform.get();
  if (!t || !hasPath()) return;
  const int last = static_cast<int>(listPoints.size()) - 1;
  indexWaypoint = std::clamp(indexWaypoint, 0, last);
  auto onPath = [this](int k) { return Vec3(listPoints[k].x, posY, listPoints[k].z); };
  const Vec3 target = onPath(indexWaypoint);
  MoveTowardsTarget(*t, target, dt);
  if (t->position() == target) {
    if (indexWaypoint < last) {
      ++indexWaypoint;
    } else if (loop || instantLoop) {
      indexWaypoint = 1;
      if (instantLoop) t->SetPosition(onPath(1));
    }
  }
  EaseHeading(*t, dt);
  givingWay = ShipCloseAhead(*t);
  if (stopShip) {
    _speed = MoveTowards(_speed, 0, 4 * dt);
    timeToRestart += dt;
    if (timeToRestart > timeToRestartRate) {
      stopShip = false;
      timeToRestart = 0;
    }
  } else if (givingWay) {
    _speed = MoveTowards(_speed, 0, kGiveWayDeceleration * dt);
  } else {
    _speed = MoveTowards(_speed, targetSpeed, 0.5f * dt);
  }
}

void PathFollow::AirplaneMovement(float dt) {
  Transform* t = propTransform.get();
  if (!t || !hasPath()) return;
  const int last = static_cast<int>(listPoints.size()) - 1;
  indexWaypoint = std::clamp(indexWaypoint, 0, last);
  MoveTowardsTarget(*t, listPoints[indexWaypoint], dt);
  if (t->position() == listPoints[indexWaypoint]) {
    if (indexWaypoint < last) {
      ++indexWaypoint;
    } else {
      timeToLoop += dt;
      if (timeToLoop > waitToLoop) {
        indexWaypoint = 0;
        timeToLoop = 0;
        t->SetPosition(listPoints[0]);
      }
    }
  }
  EaseHeading(*t, dt);
  _speed = MoveTowards(_speed, targetSpeed, 0.5f * dt);
}

BM_REGISTER_COMPONENT(PathFollow)

}  // namespace bm
