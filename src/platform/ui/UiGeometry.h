#pragma once
// The pure geometry of the interface: rectangles laid out by anchors and pivot,
// 2D affine maps from an element's own space to the screen, the canvas scale for
// a window size, and the safe margins of a phone-shaped screen.
//
// Screen and canvas coordinates have their origin at the bottom-left, y up, like
// the input facility's positions. An element's own space has its pivot at the
// origin; its rectangle runs from -pivot * size to (1 - pivot) * size.
#include "platform/math/Math.h"

namespace bm {

struct UiRect {
  Vec2 min{0}, max{0};
  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// x' = m * x + t, with m a 2x2 matrix (rotation and scale).
struct Affine2 {
  glm::mat2 m{1.0f};
  Vec2 t{0};

  Vec2 Apply(Vec2 p) const { return m * p + t; }
  Vec2 ApplyVector(Vec2 v) const { return m * v; }
  Affine2 Inverse() const;
  friend Affine2 operator*(const Affine2& a, const Affine2& b) { return {a.m * b.m, a.m * b.t + a.t}; }
  // Translation, then rotation by `degrees` (counter-clockwise) and scaling.
  static Affine2 Place(Vec2 position, float degrees, Vec2 scale);
  // The factor by which lengths grow (the geometric mean of the two axes).
  float LengthScale() const;
};

// How a rectangle sits in its parent's rectangle.
struct RectLayout {
  Vec2 anchorMin{0.5f}, anchorMax{0.5f};  // fractions of the parent's rectangle
  Vec2 pivot{0.5f};                       // fraction of the own rectangle
  Vec2 sizeDelta{100, 100};               // size beyond the anchors' span
  Vec2 anchoredPosition{0};               // pivot's offset from the anchors' point
};

struct PlacedRect {
  UiRect local;  // in the element's own space (pivot at the origin)
  Vec2 pivotInParent{0};
};
// Places a rectangle in its parent's rectangle (given in the parent's own space).
PlacedRect PlaceRect(const UiRect& parent, const RectLayout& layout);

// The scale from reference units to pixels for a screen: the width's and the
// height's ratio blended in log space by `matchWidthOrHeight` (0 width, 1 height),
// so the interface keeps its proportions at every aspect.
float CanvasScale(Vec2 screen, Vec2 referenceResolution, float matchWidthOrHeight);

// Margins a phone keeps clear of its notch and rounded corners, as fractions of
// the short side, on the long sides of screens longer than 2:1 (19.5:9 phones);
// none on desktop shapes. left, bottom, right, top in pixels.
Vec4 SafeMargins(Vec2 screen, float insetFraction);

// Whether a screen point falls inside a rectangle drawn with `toScreen`.
bool HitsRect(const UiRect& local, const Affine2& toScreen, Vec2 screenPoint);
// The same, given the map back from the screen (`toScreen.Inverse()`).
bool HitsRectFromScreen(const UiRect& local, const Affine2& fromScreen, Vec2 screenPoint);

}  // namespace bm
