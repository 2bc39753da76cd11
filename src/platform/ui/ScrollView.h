#pragma once
// A view onto a `content` larger than itself (the mission strip): drags move the
// content, and so does the wheel over it; the content never leaves a gap at an
// edge. Put a RectMask on the view so what lies outside is cut off. A drag that
// begins on a button in the content scrolls once it passes a few pixels, and
// that button then does not click.
//
//   {"type": "ScrollView", "content": "#Missions/Strip", "horizontal": true, "vertical": false}
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/PointerHandler.h"

namespace bm {

class RectTransform;

class ScrollView : public Component, public PointerHandler {
  BM_COMPONENT(ScrollView)
 public:
  Ref<RectTransform> content;
  bool horizontal = true, vertical = true;
  float scrollSensitivity = 40;  // reference units per wheel step

  template <class V>
  void VisitFields(V& v) {
    v("content", content);
    v("horizontal", horizontal);
    v("vertical", vertical);
    v("scrollSensitivity", scrollSensitivity, Range{0, 1000});
  }

  bool Interactable() const override { return isActiveAndEnabled(); }
  bool TakesDrag() const override { return true; }
  bool TakesScroll() const override { return true; }
  void OnDrag(const PointerEvent& e) override;
  void OnScroll(float steps) override;

  // Moves the content by a distance in the view's units, kept within its edges.
  void MoveContent(Vec2 by);
};

}  // namespace bm
