#pragma once
// The root of an interface: everything below it with a RectTransform is laid out
// in reference units scaled to the window, drawn after the 3D scene, and touched
// before the camera's touch area sees a touch.
//
//   {"name": "HUD", "components": [
//      {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}],
//    "children": [ ...objects with RectTransform and widgets... ]}
//
// The canvas covers the window: at 1280 x 720 a reference unit is a pixel; at
// 2560 x 1440 it is two; at 1024 x 768 the scale blends the width's and the
// height's ratio, so nothing stretches. Canvases draw by `sortOrder`, then in
// creation order; inside one, in hierarchy order (later siblings on top).
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/UiGeometry.h"

namespace bm {

class Canvas : public Component {
  BM_COMPONENT(Canvas)
 public:
  Vec2 referenceResolution{1280, 720};
  float matchWidthOrHeight = 0.5f;  // 0 follows the width, 1 the height
  int sortOrder = 0;

  template <class V>
  void VisitFields(V& v) {
    v("referenceResolution", referenceResolution, Range{1, 16384});
    v("matchWidthOrHeight", matchWidthOrHeight, Range{0, 1, OutOfRange::Clamp});
    v("sortOrder", sortOrder, Range{-10000, 10000});
  }

  void Awake() override;

  // Worked out by the layout.
  float scaleFactor = 1;  // pixels per reference unit
  Vec2 screenSize{0};     // pixels
  Vec2 size() const { return scaleFactor > 0 ? screenSize / scaleFactor : Vec2(0); }  // reference units
};

}  // namespace bm
