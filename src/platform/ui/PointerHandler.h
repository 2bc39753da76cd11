#pragma once
// What a widget that answers touches implements. The interface finds the handler
// on the touched element or its nearest ancestor; from the press on, that handler
// has the touch (it "captures" it) until the touch ends, wherever it moves.
#include "platform/math/Math.h"

namespace bm {

struct PointerEvent {
  int fingerId = 0;        // -1: the mouse
  Vec2 position{0};        // screen pixels, origin bottom-left
  Vec2 delta{0};           // pixels moved since the last frame
  Vec2 pressPosition{0};   // where the touch began
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual bool Interactable() const { return true; }
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  // `over`: the touch ended on the handler's own element (a click for a button).
  virtual void OnPointerUp(const PointerEvent&, bool /*over*/) {}
  // The touch was handed to a scroll view or taken away; no click follows.
  virtual void OnPointerCancel() {}
  // Drags move this widget (sliders, scroll views); a drag from elsewhere inside a
  // scroll view goes to the scroll view once it passes kDragThreshold.
  virtual bool TakesDrag() const { return false; }
  virtual bool TakesScroll() const { return false; }
  virtual void OnScroll(float /*steps*/) {}
  virtual void OnHover(bool /*over*/) {}
};

inline constexpr float kDragThreshold = 10;  // pixels

}  // namespace bm
