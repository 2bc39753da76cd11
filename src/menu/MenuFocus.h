#pragma once
// Moves a visible focus between the menu's buttons with the arrow keys, the
// gamepad's pad and stick, and presses the focused one with Enter or A, so the
// whole menu works without a mouse. Only buttons of the window on top count.
#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"

namespace bm {

class Button;
class RectTransform;

class MenuFocus : public Component {
  BM_COMPONENT(MenuFocus)
 public:
  Ref<RectTransform> ring;  // drawn over the focused button
  Ref<Button> focused;
  // Where the focus lands first, in this order: Play, a window's answer, ...
  std::vector<std::string> preferred;

  template <class V>
  void VisitFields(V& v) {
    v("ring", ring);
    v("preferred", preferred);
  }

  void LateUpdate() override;

 private:
  bool stickHeld_ = false;
};

}  // namespace bm
