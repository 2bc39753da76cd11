#pragma once
// Glyph bitmaps packed in rows into one coverage image, for the interface's
// texts. The image is the GPU texture's copy: the renderer uploads it when
// `dirty`. When it is full it starts afresh (and says so by `generation`), so a
// screen of texts at a new size never runs out of room for long.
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
  bool dirty = true;
  int generation() const { return generation_; }

 private:
  void Clear();

  int size_;
  std::vector<std::uint8_t> pixels_;
  std::map<std::tuple<const FontFace*, int, char32_t>, AtlasGlyph> placed_;
  int penX_ = 1, penY_ = 1, rowHeight_ = 0;
  int generation_ = 0;
};

}  // namespace bm
