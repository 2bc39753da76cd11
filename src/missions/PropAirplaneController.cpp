/*
 * Steers by moving first and turning afterwards: each Update flies along the current heading, then
 * rotates towards TargetPos and derives the bank from the resulting yaw change. Awake seeds the
 * previous position and yaw so that the first frame has something to compare with.
 */
#include "missions/PropAirplaneController.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace bm {

void PropAirplaneController::Awake() {
  myTransform = &transform();
  if (!transform().children().empty()) tranformChild = transform().children().front();
  lastPosition_ = transform().position();
  previousRotY = EulerAngles(transform().rotation()).y;
}

void PropAirplaneController::Update() {
  Transform& t = transform();
  const float dt = Time::deltaTime();
  if (Transform* p = propeller.get()) p->SetLocalRotation(p->localRotation() * Euler(0, -speedPropeller, 0));

  // Saved before the move, because PassedTarget tests the segment from here to the new position.
  lastPosition_ = t.position();
  t.SetPosition(t.position() + t.forward() * (movementSpeed * dt));

  const Vec3 toTarget = TargetPos - t.position();
  // At the target itself there is no direction to normalise, so the heading is kept. The turn rate
  // grows with movementSpeed.
  if (glm::length(toTarget) > 1e-3f)
    t.SetRotation(RotateTowards(t.rotation(), LookRotation(glm::normalize(toTarget), Axis::kUp),
                                (movementSpeed + 10) * dt));

  // Bank by the yaw change along the shorter arc: 359.9 -> 0.1 is a small turn.
  const float yaw = EulerAngles(t.rotation()).y;
  // Yaw changes beyond one degree count as one, which keeps rotDir within -1 to 1 and the bank
  // within 90 degrees.
  const float c = std::clamp(DeltaAngle(yaw, previousRotY), -1.0f, 1.0f);
  rotDir = Lerp(rotDir, c, dt);
  previousRotY = yaw;
  if (Transform* body = tranformChild.get()) body->SetLocalRotation(Euler(0, 0, 90 * rotDir));
}

bool PropAirplaneController::PassedTarget(float distance) const {
  const Vec3 a = lastPosition_, b = transform().position();
  const Vec3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // Projects the target onto the step: beside the 4 m mark of a 10 m step, s is 0.4. The clamp
  // keeps the point on the segment, and a step of zero length uses its start.
  const float s = len2 > 0 ? std::clamp(glm::dot(TargetPos - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::distance(a + ab * s, TargetPos) < distance;
}

BM_REGISTER_COMPONENT(PropAirplaneController)

}  // namespace bm
