/*
 * Runs the alpha fade, which writes straight into the colour's alpha.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace bm {

void Graphic::SetAlpha(float a) {
  fade_.active = false;
  color.w = a;
}

void Graphic::CrossFadeAlpha(float target, float duration, bool ignoreTimeScale) {
  // Also catches NaN; AdvanceFade may therefore divide by the duration.
  if (!(duration > 0)) {
    SetAlpha(target);
    return;
  }
  fade_ = {true, color.w, target, duration, 0, ignoreTimeScale};
}

void Graphic::AdvanceFade(float deltaTime, float unscaledDeltaTime) {
  if (!fade_.active) return;
  fade_.elapsed += fade_.realTime ? unscaledDeltaTime : deltaTime;
  const float t = fade_.elapsed >= fade_.duration ? 1.0f : fade_.elapsed / fade_.duration;
  // From 1 to 0 over 5 s, 2 s in: t is 0.4 and alpha 0.6.
  color.w = fade_.from + (fade_.to - fade_.from) * t;
  if (t >= 1) fade_.active = false;
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

}  // namespace bm
