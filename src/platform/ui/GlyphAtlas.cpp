/*
 * Packs glyph bitmaps left to right into rows of a square coverage image, and remembers where each
 * went. Get looks a glyph up or places it at the pen, and Changed widens the span of rows that
 * TakeChangedRows hands over and resets.
 */
#include "platform/ui/GlyphAtlas.h"

#include <algorithm>
#include <utility>

#include "platform/ui/FontFace.h"

namespace bm {

GlyphAtlas::GlyphAtlas(int size) : size_(size), pixels_(static_cast<size_t>(size) * size, 0), changed_{0, size} {}

void GlyphAtlas::Changed(int first, int end) {
  // One span covers everything: rows 10 to 20 and 40 to 50 merge into 10 to 50.
  changed_ = changed_.empty() ? Rows{first, end} : Rows{std::min(changed_.first, first), std::max(changed_.end, end)};
}

GlyphAtlas::Rows GlyphAtlas::TakeChangedRows() { return std::exchange(changed_, Rows{}); }

void GlyphAtlas::Clear() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
  placed_.clear();
  penX_ = penY_ = 1;
  rowHeight_ = 0;
  // Coordinates handed out earlier no longer match the image; a new generation tells their holders
  // to ask again.
  ++generation_;
  changed_ = {0, size_};
}

AtlasGlyph GlyphAtlas::Get(FontFace& font, char32_t cp, int px) {
  const auto key = std::make_tuple(&font, px, cp);
  if (auto it = placed_.find(key); it != placed_.end()) return it->second;
  const GlyphBitmap& g = font.Glyph(cp, px);
  AtlasGlyph out;
  out.bitmap = &g;
  // Blank or oversized glyphs take no room and keep zero coordinates, but are still recorded
  // below.
  if (g.width > 0 && g.height > 0 && g.width + 2 <= size_ && g.height + 2 <= size_) {
    // One pixel stays free around glyphs. At size 2048, a pen at 2040 and a width of 10 need 2051,
    // so a new row starts.
    if (penX_ + g.width + 1 > size_) {  // next row
      penX_ = 1;
      penY_ += rowHeight_ + 1;
      rowHeight_ = 0;
    }
    if (penY_ + g.height + 1 > size_) {
      Clear();
      out.bitmap = &g;
    }
    // Rows are stored bottom-up (GL's order); the bitmap's are top-down.
    for (int y = 0; y < g.height; ++y)
      std::copy_n(g.coverage.begin() + y * g.width, g.width,
                  pixels_.begin() + static_cast<size_t>(penY_ + g.height - 1 - y) * size_ + penX_);
    const float s = static_cast<float>(size_);
    out.uvMin = Vec2(penX_, penY_) / s;
    out.uvMax = Vec2(penX_ + g.width, penY_ + g.height) / s;
    penX_ += g.width + 1;
    rowHeight_ = std::max(rowHeight_, g.height);
    Changed(penY_, penY_ + g.height);
  }
  placed_.emplace(key, out);
  return out;
}

}  // namespace bm
