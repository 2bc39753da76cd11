/*
 * Floats a body by adding its own downward pull and an upward push that grows with depth. Each
 * frame caps the vertical speed, measures the depth, applies both accelerations and then checks
 * for first contact with the water.
 */
#include "vessel/SimpleBouyancy.h"

#include "ocean/OceanManagerNew.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "vessel/ShipRules.h"

namespace bm {

void SimpleBouyancy::Start() {
  rb = GetComponent<Rigidbody>();
  myTransform = &transform();
}

void SimpleBouyancy::Update() {
  Rigidbody* body = rb.get();
  Transform* t = myTransform.get();
  if (!body || !t) return;

  float h = 0;
  // Without an ocean the water lies at height 0.
  if (OceanManagerNew* ocean = OceanManagerNew::instance.get()) h = ocean->GetHeightSimple(*t).y;
  const Vec3 p = t->position();
  const float g = Physics::gravity().y;

  if (!body->useGravity()) {
    Vec3 v = body->velocity();
    // Uses the depth factor left by the previous frame, since the new one is taken only below.
    v.y = ShipRules::CapVerticalSpeed(v.y, g, buoyancyCurve.Evaluate(distMultiplier / 5));
    body->SetVelocity(v);
  }
  distMultiplier = ShipRules::DepthFactor(buoyancyOffsetY, h, p.y);
  body->AddForce(Axis::kUp * (-distMultiplier * g), ForceMode::Acceleration);
  // The two accelerations cancel at depth factor 1; with offset -5 that is 6 m below the water
  // height.
  body->AddForce(Axis::kUp * g, ForceMode::Acceleration);

  if (!onOcean && h >= t->position().y) {
    onOcean = true;
    if (GameObject* splash = waterSplash.get()) splash->SetActive(true);
  }
}

BM_REGISTER_COMPONENT(SimpleBouyancy)

}  // namespace bm
