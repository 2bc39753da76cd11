#pragma once
// A value between `minValue` and `maxValue` set by dragging along the slider's
// rectangle (left to right, or bottom to top when `vertical`); it stretches its
// `fillRect` to the value and puts its `handleRect` at it.
//
//   {"type": "Slider", "value": 0.8, "fillRect": "#Volume/Fill", "handleRect": "#Volume/Handle",
//    "onValueChanged": [{"call": "SetMusicVolume"}]}
//
// The calls of onValueChanged get the new value as their argument.
#include <vector>

#include "platform/ui/Button.h"

namespace bm {

class RectTransform;

class Slider : public Selectable {
  BM_COMPONENT(Slider)
 public:
  float value = 0, minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  bool vertical = false;
  Ref<RectTransform> fillRect, handleRect;
  std::vector<OperationCall> onValueChanged;

  template <class V>
  void VisitFields(V& v) {
    VisitSelectableFields(v);
    v("value", value, Range{-1e6, 1e6});
    v("minValue", minValue, Range{-1e6, 1e6});
    v("maxValue", maxValue, Range{-1e6, 1e6});
    v("wholeNumbers", wholeNumbers);
    v("vertical", vertical);
    v("fillRect", fillRect);
    v("handleRect", handleRect);
    v("onValueChanged", onValueChanged);
  }

  void Start() override { SetValue(value, false); }
  // Clamped (and rounded with wholeNumbers); calls onValueChanged when it changed and `notify`.
  void SetValue(float v, bool notify = true);
  float normalizedValue() const;

  bool TakesDrag() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent&, bool) override { pressed_ = false; }
  void OnPointerCancel() override { pressed_ = false; }

 private:
  void SetFromScreen(Vec2 screen);
  void PlaceParts();
};

}  // namespace bm
