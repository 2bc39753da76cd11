#pragma once
// The rectangle of an interface element, in the canvas's reference units.
//
//   {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
//    "pivot": [0, 0], "sizeDelta": [180, 60], "anchoredPosition": [95, 45]}
//
// puts a 180 x 60 element with its bottom-left corner 95 units right of and 45 up
// from the bottom-left corner of its parent. Anchors apart (anchorMin != anchorMax)
// stretch the element with its parent; sizeDelta is then what it has beyond the
// anchors' span. The object's own "rotation" (about z, degrees, counter-clockwise)
// and "scale" (x, y) turn and scale it about its pivot. Parents and children are
// the scene objects' own; an inactive object hides its whole subtree.
//
// The layout is worked out by the interface at the start of every frame and again
// before drawing, for the window's size at that moment; the results below are read
// by widgets and tests. While the tree keeps its shape, only elements whose values
// (the fields above, their object's rotation and scale) moved are placed again,
// with those below them; the values above may be written directly at any time.
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/UiGeometry.h"

namespace bm {

class Canvas;

class RectTransform : public Component {
  BM_COMPONENT(RectTransform)
 public:
  Vec2 anchorMin{0.5f}, anchorMax{0.5f};
  Vec2 pivot{0.5f};
  Vec2 sizeDelta{100, 100};
  Vec2 anchoredPosition{0};

  template <class V>
  void VisitFields(V& v) {
    v("anchorMin", anchorMin, Range{-10, 10});
    v("anchorMax", anchorMax, Range{-10, 10});
    v("pivot", pivot, Range{-10, 10});
    v("sizeDelta", sizeDelta, Range{-100000, 100000});
    v("anchoredPosition", anchoredPosition, Range{-100000, 100000});
  }

  RectLayout layout() const { return {anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition}; }
  void SetAnchors(Vec2 min, Vec2 max) { anchorMin = min, anchorMax = max; }

  // --- worked out by the layout ---
  UiRect rect;                 // own space, reference units, pivot at the origin
  Affine2 toScreen;            // own space to screen pixels
  Affine2 fromScreen;          // toScreen.Inverse(): hit tests ask every frame
  Vec4 clip{-1e9f, -1e9f, 1e9f, 1e9f};  // screen box the element is cut to (x0, y0, x1, y1)
  bool laidOut = false;        // on an active canvas in the last layout
  Canvas* canvas = nullptr;    // the canvas it was laid out on (this frame only)

  // The rectangle's corners on the screen: bottom-left, bottom-right, top-right, top-left.
  void ScreenCorners(Vec2 out[4]) const;
  // A screen point in own space (reference units about the pivot).
  Vec2 ScreenToLocal(Vec2 screen) const { return fromScreen.Apply(screen); }
  // Whether a screen point lies on the element (inside its clip as well).
  bool Contains(Vec2 screen) const;
};

// Cuts the elements below it to its own rectangle (scroll views' viewports).
class RectMask : public Component {
  BM_COMPONENT(RectMask)
};

// Lays its object out over the parent less the screen's safe margins (the notch
// and rounded corners of a phone-shaped screen); its own anchors are ignored.
class SafeArea : public Component {
  BM_COMPONENT(SafeArea)
 public:
  float insetFraction = 0.1f;  // of the short side, on each long side, on screens longer than 2:1
  template <class V>
  void VisitFields(V& v) {
    v("insetFraction", insetFraction, Range{0, 0.5});
  }
};

}  // namespace bm
