/*
 * Places rectangles by their anchors, maps points between an element's space and the screen, and
 * derives the canvas scale and safe margins. The functions keep no state. Inverse marks a map that
 * cannot be undone with an infinite translation, and HitsRectFromScreen reads that mark as a miss.
 */
#include "platform/ui/UiGeometry.h"

#include <algorithm>
#include <cmath>

namespace bm {

Affine2 Affine2::Inverse() const {
  const float det = glm::determinant(m);
  if (std::abs(det) < 1e-12f) return {glm::mat2(0.0f), Vec2(std::numeric_limits<float>::infinity())};
  const glm::mat2 inv = glm::inverse(m);
  // From x' = m * x + t follows x = inv * x' - inv * t.
  return {inv, -(inv * t)};
}

Affine2 Affine2::Place(Vec2 position, float degrees, Vec2 scale) {
  const float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
  // glm is column-major: columns are the images of the x and y axes.
  const glm::mat2 rot(c, s, -s, c);
  const glm::mat2 sc(scale.x, 0, 0, scale.y);
  return {rot * sc, position};
}

// The determinant is negative for a mirrored element, hence abs: scales 2 and -8 give 4.
float Affine2::LengthScale() const { return std::sqrt(std::abs(glm::determinant(m))); }

PlacedRect PlaceRect(const UiRect& parent, const RectLayout& l) {
  const Vec2 psize = parent.size();
  const Vec2 aMin = parent.min + l.anchorMin * psize;
  const Vec2 aMax = parent.min + l.anchorMax * psize;
  // For a parent from 0 to 200, anchors 0 and 1, sizeDelta -20 and pivot 0.5, the size is 180 and
  // the pivot lands at 100, leaving 10 free on each side.
  const Vec2 size = (aMax - aMin) + l.sizeDelta;
  PlacedRect out;
  out.local = {-l.pivot * size, (Vec2(1) - l.pivot) * size};
  // The pivot's place inside the span of the anchors, then the authored offset.
  out.pivotInParent = aMin + (aMax - aMin) * l.pivot + l.anchoredPosition;
  return out;
}

float CanvasScale(Vec2 screen, Vec2 ref, float match) {
  if (!(ref.x > 0 && ref.y > 0 && screen.x > 0 && screen.y > 0)) return 1;
  match = std::clamp(match, 0.0f, 1.0f);
  const float logW = std::log2(screen.x / ref.x), logH = std::log2(screen.y / ref.y);
  // Twice the reference width at the same height with match 0.5 gives 2^0.5, about 1.41.
  return std::exp2(logW + (logH - logW) * match);
}

Vec4 SafeMargins(Vec2 screen, float insetFraction) {
  const float longSide = std::max(screen.x, screen.y), shortSide = std::min(screen.x, screen.y);
  // 2400 x 1000 has ratio 2.4, so a fraction of 0.05 keeps 50 pixels clear at left and right.
  if (!(shortSide > 0) || longSide / shortSide <= 2.0f) return Vec4(0);
  const float inset = std::round(shortSide * insetFraction);
  return screen.x >= screen.y ? Vec4(inset, 0, inset, 0) : Vec4(0, inset, 0, inset);
}

bool HitsRect(const UiRect& local, const Affine2& toScreen, Vec2 p) {
  return HitsRectFromScreen(local, toScreen.Inverse(), p);
}

bool HitsRectFromScreen(const UiRect& local, const Affine2& fromScreen, Vec2 p) {
  if (!std::isfinite(fromScreen.t.x)) return false;  // scaled to nothing
  return local.Contains(fromScreen.Apply(p));
}

}  // namespace bm
