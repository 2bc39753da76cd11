#pragma once
// A bar whose fill width eases towards a value 0..1 (the hull condition).
#include <algorithm>

#include "platform/math/Math.h"

namespace bm {

struct SliderCustom {
  float sliderValue = 1;   // written by others, 0..1
  float widthValue = 200;  // the bar's full width, canvas units
  float fillWidth = 200;   // the fill's current width

  void Start() { fillWidth = widthValue * sliderValue; }
  // Eases by 10 x frame time of the gap; Lerp clamps the factor, so a slow frame
  // (below 10 fps) lands on the value instead of overshooting it.
  void Step(float deltaTime) { fillWidth = Lerp(fillWidth, widthValue * sliderValue, 10 * deltaTime); }
  void SetValue(float value) { sliderValue = std::clamp(value, 0.0f, 1.0f); }
};

}  // namespace bm
