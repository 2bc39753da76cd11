#pragma once
// A window over the rest of the interface: while it is shown, a touch that begins
// outside it does nothing at all (not even turn the camera), and the widgets
// behind it cannot be pressed. The top window shown wins.
//
//   {"type": "UiWindow"}   next to the window's RectTransform and background Image
#include "platform/core/ComponentRegistry.h"

namespace bm {

class UiWindow : public Component {
  BM_COMPONENT(UiWindow)
 public:
  bool modal = true;  // false: touches outside go to what lies behind
  template <class V>
  void VisitFields(V& v) {
    v("modal", modal);
  }
};

}  // namespace bm
