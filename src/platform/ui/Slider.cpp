/*
 * Turns a pointer position into a fraction of the slider's own rectangle and from there into a
 * value. Press, drag and Start all end in SetValue, which stores the value, moves the parts
 * through PlaceParts and only then runs the calls, so those see the new state.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace bm {

float Slider::normalizedValue() const {
  // Equal or reversed limits give 0, which also avoids a division by zero.
  return maxValue > minValue ? std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f) : 0.0f;
}

void Slider::SetValue(float v, bool notify) {
  // NaN would slip through clamp, so any non-finite input becomes minValue.
  if (!std::isfinite(v)) v = minValue;
  // clamp needs its bounds in order, hence the min and max of the two limits.
  v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (wholeNumbers) v = std::round(v);
  const bool changed = v != value;
  value = v;
  PlaceParts();
  if (changed && notify) CallAllWith(onValueChanged, value);
}

void Slider::PlaceParts() {
  const float t = normalizedValue();
  const int axis = vertical ? 1 : 0;
  if (RectTransform* fill = fillRect.get()) {
    fill->anchorMin[axis] = 0;
    fill->anchorMax[axis] = t;
  }
  if (RectTransform* handle = handleRect.get()) handle->anchorMin[axis] = handle->anchorMax[axis] = t;
}

void Slider::SetFromScreen(Vec2 screen) {
  const RectTransform* rt = GetComponent<RectTransform>();
  if (!rt || !rt->laidOut) return;
  const int axis = vertical ? 1 : 0;
  const Vec2 local = rt->ScreenToLocal(screen);
  const float span = rt->rect.size()[axis];
  // Negated so that a NaN span returns as well as an empty one.
  if (!(span > 0)) return;
  const float t = std::clamp((local[axis] - rt->rect.min[axis]) / span, 0.0f, 1.0f);
  // With limits 0 to 10, a press 50 units into a 200 wide slider gives t = 0.25 and the value 2.5.
  SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::OnPointerDown(const PointerEvent& e) {
  pressed_ = true;
  SetFromScreen(e.position);
}

void Slider::OnDrag(const PointerEvent& e) { SetFromScreen(e.position); }

BM_REGISTER_COMPONENT(Slider)

}  // namespace bm
