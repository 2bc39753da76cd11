/*
 * Maps an element's rectangle to the screen and tests points against it, using the last layout's
 * results.
 */
#include "platform/ui/RectTransform.h"

namespace bm {

void RectTransform::ScreenCorners(Vec2 out[4]) const {
  out[0] = toScreen.Apply(rect.min);
  out[1] = toScreen.Apply({rect.max.x, rect.min.y});
  out[2] = toScreen.Apply(rect.max);
  out[3] = toScreen.Apply({rect.min.x, rect.max.y});
}

bool RectTransform::Contains(Vec2 p) const {
  // Points exactly on the clip's edge still count as inside.
  if (!laidOut || p.x < clip.x || p.y < clip.y || p.x > clip.z || p.y > clip.w) return false;
  return HitsRectFromScreen(rect, fromScreen, p);
}

BM_REGISTER_COMPONENT(RectTransform)
BM_REGISTER_COMPONENT(RectMask)
BM_REGISTER_COMPONENT(SafeArea)

}  // namespace bm
