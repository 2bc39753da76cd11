/*
 * Advances the time before testing the ends, so animTime can pass 0 or 1 slightly before it turns
 * back.
 */
#include "hud/SmallInfoShake.h"

#include "platform/core/Engine.h"

namespace bm {

void SmallInfoShake::Update() {
  animTime += animDir * animSpeed * Time::deltaTime();
  if (animTime >= 1) animDir = -1;
  else if (animTime <= 0) animDir = 1;
  transform().SetLocalRotation(Euler(Vec3(0, 0, animCure.Evaluate(animTime))));
}

BM_REGISTER_COMPONENT(SmallInfoShake)

}  // namespace bm
