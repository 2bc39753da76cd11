/*
 * Drives the hand's scale and the ring sequence from one pulse time, which restarts the rings near
 * both of its ends.
 */
#include "hud/HandAnim.h"

#include "platform/core/Engine.h"

namespace bm {

void HandAnim::Start() {
  if (!handTransform) handTransform = &transform();
}

void HandAnim::Update() {
  const float dt = Time::deltaTime();
  animCurveTime += dt * animDir;
  if (animCurveTime >= 1) animDir = -1;
  else if (animCurveTime <= 0) animDir = 1;
  if (Transform* hand = handTransform.get()) {
    const float s = animCurve.Evaluate(animCurveTime);
    hand->SetLocalScale(Vec3(s, s, s));
  }
  // The ends of a pulse start the rings again.
  if (animCurveTime <= 0.02f || animCurveTime >= 0.97f) {
    indexAnim = -1;
    // A full timer makes the first ring show in this same update, since adding dt passes animRate
    // and indexAnim goes from -1 to 0. With a rate of 0.1, the second ring follows 0.1 seconds
    // after the last restart.
    animTime = animRate;
  }
  animTime += dt;
  if (animTime > animRate) {
    animTime = 0;
    ++indexAnim;
    if (indexAnim >= 0 && indexAnim < static_cast<int>(listCircle.size())) {
      if (GameObject* ring = listCircle[static_cast<size_t>(indexAnim)].get()) ring->SetActive(true);
    } else {
      for (const auto& ring : listCircle)
        if (GameObject* r = ring.get()) r->SetActive(false);
    }
  }
}

BM_REGISTER_COMPONENT(HandAnim)

}  // namespace bm
