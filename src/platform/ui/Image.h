#pragma once
// A filled rectangle: a solid colour, a sprite (a PNG under assets/), or a vector
// shape for icons, optionally filled only partly (a bar, a clock-hand sweep).
//
//   {"type": "Image", "color": [1, 1, 1, 0.8], "shape": "Ring", "thickness": 6,
//    "fillMethod": "Radial360", "fillAmount": 0.25}
//
// Shapes fit the rectangle: RoundedRect (cornerRadius), Ring and Circle (the
// largest circle inside), Arrow and Chevron (pointing up; turn the object for other
// directions; thickness is the stroke). Fills: Horizontal and Vertical cut the
// rectangle from `fillOrigin` (0 left/bottom, 1 right/top); Radial360 sweeps from
// `fillOrigin` (0 bottom, 1 right, 2 top, 3 left), clockwise unless told otherwise.
#include <string>

#include "platform/ui/Graphic.h"

namespace bm {

enum class ImageShape { Rect, RoundedRect, Circle, Ring, Arrow, Chevron };
BM_ENUM_NAMES(ImageShape, {"Rect", ImageShape::Rect}, {"RoundedRect", ImageShape::RoundedRect},
              {"Circle", ImageShape::Circle}, {"Ring", ImageShape::Ring}, {"Arrow", ImageShape::Arrow},
              {"Chevron", ImageShape::Chevron});

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
BM_ENUM_NAMES(FillMethod, {"None", FillMethod::None}, {"Horizontal", FillMethod::Horizontal},
              {"Vertical", FillMethod::Vertical}, {"Radial360", FillMethod::Radial360});

class Image : public Graphic {
  BM_COMPONENT(Image)
 public:
  // "UI/anchor.png", under assets/, or a picture the game makes ("@vessel/greyhond",
  // see platform/render/Pictures.h), tinted by the colour; empty: the colour alone.
  std::string sprite;
  ImageShape shape = ImageShape::Rect;
  float cornerRadius = 8;  // reference units, RoundedRect
  float thickness = 6;     // reference units: Ring, Arrow and Chevron strokes
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;    // 0..1
  int fillOrigin = 0;
  bool fillClockwise = true;

  template <class V>
  void VisitFields(V& v) {
    VisitGraphicFields(v);
    v("sprite", sprite);
    v("shape", shape);
    v("cornerRadius", cornerRadius, Range{0, 10000});
    v("thickness", thickness, Range{0, 10000});
    v("fillMethod", fillMethod);
    v("fillAmount", fillAmount, Range{0, 1, OutOfRange::Clamp});
    v("fillOrigin", fillOrigin, Range{0, 3});
    v("fillClockwise", fillClockwise);
  }
};

}  // namespace bm
