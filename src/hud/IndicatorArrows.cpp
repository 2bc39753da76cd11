/*
 * Keeps the arrow at the ship's horizontal position and fades it by how far the ship's heading is
 * off the arrow's. A frame moves the arrow, measures the distance, fades, and re-aims last, so the
 * fade compares against the yaw of an earlier aiming.
 */
#include "hud/IndicatorArrows.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "vessel/ShipController.h"

namespace bm {

float IndicatorArrows::HeadingDifference(float shipYaw, float arrowYaw) { return std::fabs(DeltaAngle(shipYaw, arrowYaw)); }

float IndicatorArrows::shownAlpha() const { return std::clamp(alphaValue, 0.0f, 1.0f); }

void IndicatorArrows::Update() {
  if (!shipInstance) shipInstance = ShipController::instance;
  ShipController* ship = shipInstance.get();
  if (!ship) return;
  Transform& t = transform();
  const Vec3 s = ship->transform().position();
  t.SetPosition(Vec3(s.x, t.position().y, s.z));

  const float step = 2 * Time::deltaTime();
  distToTarget = glm::distance(t.position(), target);
  if (distToTarget < 200) {
    alphaValue = MoveTowards(alphaValue, 0.0f, step);
  } else {
    const float diff = HeadingDifference(ship->transform().eulerAngles().y, t.eulerAngles().y);
    // At 2 per second, alphaValue needs one second from -2 to 0 and half a second more to 1. At
    // exactly 30 degrees it holds.
    if (diff > 30 && alphaValue != 1) alphaValue = MoveTowards(alphaValue, 1.0f, step);
    else if (diff < 30 && alphaValue != 0) alphaValue = MoveTowards(alphaValue, 0.0f, step);
  }
  if (MeshRenderer* r = mat.get()) r->GetMaterial().SetFloat("_Alpha", shownAlpha());

  updateAngleTime += Time::deltaTime();
  if (updateAngleTime >= updateAngleRate) {
    updateAngleTime = 0;
    Vec3 to = target - t.position();
    to.y = 0;
    // The yaw is measured from +z towards +x: a target due +x gives 90. Right above the target
    // there is no direction, so the old one stays.
    if (glm::length(to) > 0) t.SetRotation(Euler(Vec3(0, glm::degrees(std::atan2(to.x, to.z)), 0)));
  }
}

BM_REGISTER_COMPONENT(IndicatorArrows)

}  // namespace bm
