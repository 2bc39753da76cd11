#pragma once
// Glyph bitmaps packed in rows into one coverage image, for the interface's
// texts. The image is the GPU texture's copy: the renderer uploads the rows
// changed since it last looked (a new glyph touches a few of the 2048), not
// the whole 4 MB. When it is full it starts afresh (and says so by
// `generation`), so a screen of texts at a new size never runs out of room
// for long.
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "platform/math/Math.h"

namespace bm {

class FontFace;
struct GlyphBitmap;

struct AtlasGlyph {
  Vec2 uvMin{0}, uvMax{0};  // uv of the bitmap's bottom-left and top-right
  const GlyphBitmap* bitmap = nullptr;
};

class GlyphAtlas {
 public:
  explicit GlyphAtlas(int size = 2048);

  // The glyph's place in the atlas, packing it in when new.
  AtlasGlyph Get(FontFace& font, char32_t codepoint, int pixelSize);

  int size() const { return size_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }  // rows bottom-up
  int generation() const { return generation_; }

  // Rows [first, end) of the image, bottom-up.
  struct Rows {
    int first = 0, end = 0;
    bool empty() const { return end <= first; }
    bool operator==(const Rows&) const = default;
  };
  // The rows changed since the last call (all of them at first and after a
  // fresh start), and from now on none.
  Rows TakeChangedRows();

 private:
  void Clear();

  int size_;
  std::vector<std::uint8_t> pixels_;
  std::map<std::tuple<const FontFace*, int, char32_t>, AtlasGlyph> placed_;
  void Changed(int first, int end);

  int penX_ = 1, penY_ = 1, rowHeight_ = 0;
  int generation_ = 0;
  Rows changed_;
};

}  // namespace bm
