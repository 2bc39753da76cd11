#include "platform/ui/ScrollView.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

namespace bm {

void ScrollView::MoveContent(Vec2 by) {
  RectTransform* c = content.get();
  const RectTransform* view = GetComponent<RectTransform>();
  if (!c || !view) return;
  if (!horizontal) by.x = 0;
  if (!vertical) by.y = 0;
  c->anchoredPosition += by;
  Ui::LayOut();
  // Keep the content over the view: where it is larger, no gap at either edge;
  // where smaller, it sits at the view's left or top.
  const Vec2 viewSize = view->rect.size(), size = c->rect.size();
  Vec2 cmin = c->toScreen.Apply(c->rect.min), vmin = view->toScreen.Apply(view->rect.min);
  const float scale = view->toScreen.LengthScale() > 0 ? view->toScreen.LengthScale() : 1;
  Vec2 offset = (cmin - vmin) / scale;  // content's corner from the view's, in units
  Vec2 fix(0);
  for (int a = 0; a < 2; ++a) {
    const float lo = std::min(0.0f, viewSize[a] - size[a]), hi = std::max(0.0f, viewSize[a] - size[a]);
    const float want = size[a] > viewSize[a] ? std::clamp(offset[a], lo, 0.0f) : (a == 0 ? 0.0f : hi);
    fix[a] = want - offset[a];
  }
  c->anchoredPosition += fix;
  Ui::LayOut();
}

void ScrollView::OnDrag(const PointerEvent& e) {
  const RectTransform* view = GetComponent<RectTransform>();
  if (!view) return;
  MoveContent(view->toScreen.Inverse().ApplyVector(e.delta));
}

void ScrollView::OnScroll(float steps) {
  // The wheel scrolls down a vertical view, or along a horizontal one.
  MoveContent(vertical ? Vec2(0, -steps * scrollSensitivity) : Vec2(steps * scrollSensitivity, 0));
}

BM_REGISTER_COMPONENT(ScrollView)

}  // namespace bm
