#pragma once
// Lays a UTF-8 text out in a box: line breaks at "\n", wrapping at spaces (a word
// wider than the box breaks between letters), kerning, and one of nine
// alignments. Pixels throughout, at the pixel size the text is drawn at; the
// box's origin is its bottom-left corner, y up.
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"

namespace bm {

class FontFace;

enum class TextAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

struct PlacedGlyph {
  char32_t codepoint;
  Vec2 pen;  // baseline origin of the glyph, pixels from the box's bottom-left
};

struct TextLine {
  std::u32string text;  // without the break that ended it
  float width = 0;
  float baseline = 0;  // pixels from the box's bottom
};

struct TextBlock {
  std::vector<TextLine> lines;
  std::vector<PlacedGlyph> glyphs;
  Vec2 size{0};  // of the laid-out text, pixels
};

struct TextStyle {
  int pixelSize = 24;
  TextAlignment alignment = TextAlignment::UpperLeft;
  bool wrap = true;
  float lineSpacing = 1;  // times the font's line height
};

// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

TextBlock LayOutText(FontFace& font, std::string_view utf8, Vec2 box, const TextStyle& style);

}  // namespace bm
