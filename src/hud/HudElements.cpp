#include "hud/HudElements.h"

#include <cmath>

namespace bm {

void HudText::CrossFadeAlpha(float target, float seconds, bool ignoreTimeScale) {
  fadeTarget_ = target;
  fadeUnscaled_ = ignoreTimeScale;
  if (seconds <= 0) {
    alpha = target;
    fadeRate_ = 0;
    return;
  }
  // A fade covers the whole way from where it starts in the time given.
  fadeRate_ = std::fabs(target - alpha) / seconds;
}

void HudText::Step(float deltaTime, float unscaledDeltaTime) {
  if (fadeRate_ <= 0) return;
  alpha = MoveTowards(alpha, fadeTarget_, fadeRate_ * (fadeUnscaled_ ? unscaledDeltaTime : deltaTime));
  if (alpha == fadeTarget_) fadeRate_ = 0;
}

}  // namespace bm
