#pragma once
// A colour laid over the whole screen, above the scene and the rest of the user
// interface (the fade's blank images). Overlays are drawn last, lowest `order`
// first; a fully transparent one draws nothing.
#include "platform/core/ComponentRegistry.h"

namespace bm {

class ScreenOverlay : public Component {
  BM_COMPONENT(ScreenOverlay)
 public:
  Vec4 color{0, 0, 0, 0};  // r, g, b, alpha
  int order = 0;

  template <class V>
  void VisitFields(V& v) {
    v("color", color);
    v("order", order);
  }
};

}  // namespace bm
