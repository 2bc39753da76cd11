/*
 * Finds fonts by file stem, loads them through FreeType and rasterises their glyphs on demand.
 * Find keeps faces in one process-wide table together with the names that failed, while each face
 * caches its own bitmaps by pixel size and character. Glyph, Kerning and Metrics share a single
 * FreeType face, so they select the pixel size through UseSize before reading anything that
 * depends on it.
 */
#include "platform/ui/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/core/Log.h"

namespace bm {
namespace {

// Where Debian, other Linux systems and a user's own folder keep TrueType fonts.
constexpr const char* kFontFolders[] = {
    "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu",
    "/usr/share/fonts/truetype", "/usr/local/share/fonts",
};
constexpr const char* kFallbackFont = "DejaVuSans";

struct Library {
  FT_Library ft = nullptr;
  // A null entry marks a name that could not be loaded, so neither the search nor the warning is
  // repeated for it.
  std::map<std::string, std::unique_ptr<FontFace>, std::less<>> faces;
  Library() {
    if (FT_Init_FreeType(&ft)) ft = nullptr;
  }
  ~Library() {
    // The faces must go first: FT_Done_FreeType frees the faces still open, and ~FontFace would
    // then call FT_Done_Face on a dead one.
    faces.clear();
    if (ft) FT_Done_FreeType(ft);
  }
};

Library& Lib() {
  static Library lib;
  return lib;
}

// Keeps the name a plain file stem, so that joining it to a folder cannot lead out of that folder.
bool SafeName(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos && name.find("..") == std::string_view::npos;
}

}  // namespace

// Rounds, then limits: 12.5 gives 13, 0.2 gives 1 and 600 gives 512; NaN and infinities give 1.
int ClampPixelSize(float size) {
  if (!std::isfinite(size)) return 1;
  return std::clamp(static_cast<int>(std::lround(size)), 1, 512);
}

std::string FontFace::Locate(std::string_view name) {
  if (!SafeName(name)) return {};
  std::vector<std::string> folders;
  // The user's folder is searched first, so a font there wins over a system one of the same name.
  if (const char* home = std::getenv("HOME")) folders.push_back(std::string(home) + "/.local/share/fonts");
  for (const char* f : kFontFolders) folders.emplace_back(f);
  for (const auto& folder : folders) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::path(folder) / (std::string(name) + ".ttf");
    // With the error code, a folder that is missing or unreadable counts as a miss instead of
    // throwing.
    if (std::filesystem::is_regular_file(p, ec)) return p.string();
  }
  return {};
}

FontFace* FontFace::Find(std::string_view name) {
  Library& lib = Lib();
  if (auto it = lib.faces.find(name); it != lib.faces.end()) {
    if (it->second) return it->second.get();
    // The recursion is at most one step deep, because the fallback's own miss returns null.
    return name == kFallbackFont ? nullptr : Find(kFallbackFont);  // a miss already reported
  }
  std::unique_ptr<FontFace> owned;
  if (lib.ft) {
    const std::string path = Locate(name);
    FT_Face face = nullptr;
    if (!path.empty() && FT_New_Face(lib.ft, path.c_str(), 0, &face) == 0)
      owned = std::unique_ptr<FontFace>(new FontFace(face, path));
  }
  FontFace* found = owned.get();
  lib.faces.emplace(std::string(name), std::move(owned));
  if (found) return found;
  LogWarning("font \"", name, "\" is not installed (looked in /usr/share/fonts); ",
             name == kFallbackFont ? std::string("texts are not drawn (install fonts-dejavu-core)")
                                   : "using " + std::string(kFallbackFont));
  return name == kFallbackFont ? nullptr : Find(kFallbackFont);
}

FontFace::~FontFace() { FT_Done_Face(static_cast<FT_Face>(face_)); }

void FontFace::UseSize(int px) {
  if (px == size_) return;
  FT_Set_Pixel_Sizes(static_cast<FT_Face>(face_), 0, static_cast<FT_UInt>(px));
  size_ = px;
}

const GlyphBitmap& FontFace::Glyph(char32_t cp, int px) {
  // Clamped before the key is built, so sizes 600 and 512 share one cached bitmap.
  px = ClampPixelSize(static_cast<float>(px));
  auto key = std::make_pair(px, cp);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  GlyphBitmap g;
  auto face = static_cast<FT_Face>(face_);
  UseSize(px);
  FT_UInt index = FT_Get_Char_Index(face, cp);
  if (index == 0 && cp != U'?') index = FT_Get_Char_Index(face, U'?');  // shown for what the font lacks
  // If loading fails, the empty glyph with zero advance is cached all the same.
  if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0) {
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    g.width = static_cast<int>(bm.width);
    g.height = static_cast<int>(bm.rows);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    // FreeType gives advances in 64ths of a pixel: 640 becomes 10.
    g.advance = static_cast<float>(slot->advance.x) / 64.0f;
    g.coverage.resize(static_cast<size_t>(g.width) * g.height);
    for (int y = 0; y < g.height; ++y)
      std::copy_n(bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch, g.width, g.coverage.begin() + y * g.width);
  }
  // Map nodes stay put when others are added, so the returned reference, which GlyphAtlas stores
  // as a pointer, lasts as long as the face.
  return glyphs_.emplace(key, std::move(g)).first->second;
}

float FontFace::Kerning(char32_t a, char32_t b, int px) {
  auto face = static_cast<FT_Face>(face_);
  if (!FT_HAS_KERNING(face)) return 0;
  // The default kerning mode is scaled to the face's current size, which an earlier call may have
  // left at another value.
  UseSize(ClampPixelSize(static_cast<float>(px)));
  FT_Vector k{};
  FT_Get_Kerning(face, FT_Get_Char_Index(face, a), FT_Get_Char_Index(face, b), FT_KERNING_DEFAULT, &k);
  return static_cast<float>(k.x) / 64.0f;
}

LineMetrics FontFace::Metrics(int px) {
  auto face = static_cast<FT_Face>(face_);
  UseSize(ClampPixelSize(static_cast<float>(px)));
  const FT_Size_Metrics& m = face->size->metrics;
  return {static_cast<float>(m.ascender) / 64.0f, static_cast<float>(m.descender) / 64.0f,
          static_cast<float>(m.height) / 64.0f};
}

}  // namespace bm
