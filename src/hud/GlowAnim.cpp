/*
 * Advances one curve time per frame and writes the curves' values to the image's alpha, the
 * transform's scale or both.
 */
#include "hud/GlowAnim.h"

#include "platform/core/Engine.h"

#include "platform/ui/Image.h"

namespace bm {

void GlowAnim::Start() {
  if (!myTransform) myTransform = &transform();
  if (!myImg) myImg = gameObject().GetComponent<Image>();
}

void GlowAnim::Update() {
  animCurveTime += animCurveDir * speed * Time::deltaTime();
  if (pingPong) {
    // Sets the direction instead of flipping it, so a time still beyond the end after an overshoot
    // cannot turn round twice.
    if (animCurveTime >= 1) animCurveDir = -1;
    else if (animCurveTime <= 0) animCurveDir = 1;
  } else if (animCurveTime >= 1) {
    animCurveTime = 0;
  }
  if (type != Type::SCALE)
    if (Image* img = myImg.get()) img->color.w = alphaAnimCurve.Evaluate(animCurveTime);
  if (type != Type::ALPHA)
    if (Transform* t = myTransform.get()) {
      const float s = scaleAnimCurve.Evaluate(animCurveTime);
      t->SetLocalScale(Vec3(s, s, s));
    }
}

BM_REGISTER_COMPONENT(GlowAnim)

}  // namespace bm
