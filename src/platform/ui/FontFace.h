#pragma once
// A TrueType font read with FreeType, found at run time among the system's fonts
// (the packaged DejaVu fonts); glyphs are rasterised for the pixel size asked,
// so text is sharp at every canvas scale. The CPU side only: the atlas that
// takes the bitmaps to the GPU is the interface renderer's.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bm {

struct GlyphBitmap {
  int width = 0, height = 0;
  int left = 0, top = 0;  // pen to the bitmap's left edge and top row, pixels (top up)
  float advance = 0;      // pixels
  std::vector<std::uint8_t> coverage;  // width * height, rows top-down
};

struct LineMetrics {
  float ascender = 0, descender = 0, lineHeight = 0;  // pixels; descender is negative
};

class FontFace {
 public:
  // The font by file stem ("DejaVuSans", "DejaVuSans-Bold"), looked up in the
  // system's font folders; falls back to DejaVuSans. Null (reported once) when no
  // usable font exists. Faces live for the rest of the process.
  static FontFace* Find(std::string_view name);
  // Where the named font's file would be, or empty.
  static std::string Locate(std::string_view name);

  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const std::string& path() const { return path_; }
  // Pixel sizes are whole numbers from 1 to 512.
  const GlyphBitmap& Glyph(char32_t codepoint, int pixelSize);
  float Kerning(char32_t left, char32_t right, int pixelSize);
  LineMetrics Metrics(int pixelSize);

 private:
  FontFace(void* face, std::string path) : face_(face), path_(std::move(path)) {}
  void UseSize(int pixelSize);

  void* face_;  // FT_Face
  std::string path_;
  int size_ = 0;
  std::map<std::pair<int, char32_t>, GlyphBitmap> glyphs_;
};

int ClampPixelSize(float size);

}  // namespace bm
