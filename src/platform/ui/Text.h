#pragma once
// A text in its rectangle, in UTF-8 ("Brücke", "⚓"), drawn with a TrueType font
// rasterised for the size it appears at on the screen.
//
//   {"type": "Text", "text": "Anchor Up", "fontSize": 28, "alignment": "MiddleCenter",
//    "color": [1, 1, 1, 1], "effect": "Shadow", "effectColor": [0, 0, 0, 0.6]}
//
// "\n" breaks a line; with `wrap` long lines break at spaces to fit the width.
// `effect` adds a Shadow (one copy offset by `effectDistance`) or an Outline (four
// copies around it) in `effectColor`. Its alpha is the colour's; fade it with
// CrossFadeAlpha (Graphic.h).
#include <string>

#include "platform/ui/FontFace.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

namespace bm {

BM_ENUM_NAMES(TextAlignment, {"UpperLeft", TextAlignment::UpperLeft}, {"UpperCenter", TextAlignment::UpperCenter},
              {"UpperRight", TextAlignment::UpperRight}, {"MiddleLeft", TextAlignment::MiddleLeft},
              {"MiddleCenter", TextAlignment::MiddleCenter}, {"MiddleRight", TextAlignment::MiddleRight},
              {"LowerLeft", TextAlignment::LowerLeft}, {"LowerCenter", TextAlignment::LowerCenter},
              {"LowerRight", TextAlignment::LowerRight});

enum class TextEffect { None, Shadow, Outline };
BM_ENUM_NAMES(TextEffect, {"None", TextEffect::None}, {"Shadow", TextEffect::Shadow},
              {"Outline", TextEffect::Outline});

class Text : public Graphic {
  BM_COMPONENT(Text)
 public:
  std::string text;
  std::string font = "DejaVuSans";  // file stem of a system font
  float fontSize = 24;              // reference units
  TextAlignment alignment = TextAlignment::UpperLeft;
  bool wrap = true;
  float lineSpacing = 1;
  TextEffect effect = TextEffect::None;
  Vec4 effectColor{0, 0, 0, 0.5f};
  Vec2 effectDistance{1.5f, -1.5f};  // reference units

  template <class V>
  void VisitFields(V& v) {
    VisitGraphicFields(v);
    v("text", text);
    v("font", font);
    v("fontSize", fontSize, Range{1, 512});
    v("alignment", alignment);
    v("wrap", wrap);
    v("lineSpacing", lineSpacing, Range{0.1, 10});
    v("effect", effect);
    v("effectColor", effectColor, Range{0, 1, OutOfRange::Clamp});
    v("effectDistance", effectDistance, Range{-100, 100});
  }

  Text() { raycastTarget = false; }  // texts lie on buttons; the button takes the touch

  // The text laid out for a pixel scale (pixels per reference unit), in pixels;
  // null without a font. Kept until the text, its box or the scale change.
  const TextBlock* Layout(float pixelScale);
  int pixelSize(float pixelScale) const { return ClampPixelSize(fontSize * pixelScale); }

 private:
  struct Key {
    std::string text, font;
    float fontSize = 0, lineSpacing = 0, scale = 0;
    Vec2 box{0};
    TextAlignment alignment{};
    bool wrap = false;
    bool operator==(const Key&) const = default;
  } key_;
  TextBlock block_;
  bool valid_ = false;
};

}  // namespace bm
