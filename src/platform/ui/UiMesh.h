#pragma once
// The interface's triangles for one frame, built on the CPU from the laid-out
// elements: quads for rectangles, sprites and glyphs. Rounded corners, rings,
// arrows, chevrons and radial fills are cut in the fragment shader from each
// pixel's distance to the shape's edge, so their edges stay smooth at any size.
//
// Each piece names the shader variant it needs (UiShade), so a pixel runs only
// the arithmetic of its own shape; opaque plain colour is drawn without
// blending. A large thin ring is an annulus of segments rather than its whole
// square. Finish() then puts the pieces into as few draws as the layering
// allows (UiGrouping.h).
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"
#include "platform/ui/UiGeometry.h"
#include "platform/ui/UiGrouping.h"

namespace bm {

class GlyphAtlas;
class Image;
class RectTransform;
class Text;

struct UiVertex {
  Vec2 position;  // screen pixels
  Vec2 uv;
  Vec4 color;
  Vec2 local;     // pixels from the shape's centre, in its own axes
  Vec4 shape;     // half width, half height, corner radius, stroke (pixels)
  Vec4 sweep;     // radial fill: amount (0..1), start angle (radians), direction (+1 cw, -1 ccw), unused
};

// What a piece's pixels compute. Only sprites and glyphs read a texture.
enum class UiShade : std::uint8_t { Solid, Glyph, Sprite, Rounded, Ring, Arrow, Chevron };
inline constexpr int kUiShadeCount = 7;

struct UiDrawKey {
  UiShade shade = UiShade::Solid;
  bool sweep = false;  // a radial fill cuts the piece
  bool blend = true;   // off for opaque colour, which covers what lies under it
  unsigned sprite = 0;  // GL texture of a Sprite piece
  glm::ivec4 scissor{0};  // x, y, width, height in pixels
  bool operator==(const UiDrawKey&) const = default;
};

struct UiDraw {
  UiDrawKey key;
  std::uint32_t first = 0, count = 0;  // vertices
};

class UiMesh {
 public:
  // Off draws every ring as the one quad of its square (the same pixels, more of them shaded).
  bool tightPieces = true;

  void Clear();
  // `sprite` is the GL texture of the image's sprite, or 0.
  void AddImage(const Image& image, const RectTransform& rt, unsigned sprite);
  void AddText(Text& text, const RectTransform& rt, GlyphAtlas& atlas);
  // The share of light kept by the first piece that darkens the whole of a
  // `screen`-sized window evenly (a black, translucent, unturned plain
  // rectangle over all of it: the dim behind a window), or 1 when none does.
  float WholeScreenDim(Vec2 screen) const;
  // Leaves that piece out and darkens what was laid before it by the same
  // share, for a picture under the interface darkened so already: blending is
  // linear in colour, so every pixel comes out as it would with the piece drawn.
  void FoldWholeScreenDim(Vec2 screen);
  // Puts what was added since Clear() into `vertices` and `draws`, in drawing order.
  void Finish();

  std::vector<UiVertex> vertices;
  std::vector<UiDraw> draws;

 private:
  // Where a shape's pixels come from: its element's map to the screen, the
  // shape's centre in the element's space and the pixels per element unit.
  struct Frame {
    const Affine2* toScreen;
    Vec2 center;
    float pixelScale;
    Vec4 color, shape, sweep;
  };
  void BeginPiece(const UiDrawKey& key);
  void EndPiece();
  void Vertex(const Frame& f, Vec2 p, Vec2 uv);
  // A rectangle of the element's space as two triangles, its uv running from uvMin to uvMax.
  void Quad(const Frame& f, Vec2 min, Vec2 max, Vec2 uvMin = Vec2(0), Vec2 uvMax = Vec2(1));
  // A convex polygon of the element's space, as a fan.
  void Polygon(const Frame& f, const Vec2* points, int count);
  void RingPieces(const Frame& f, const UiDrawKey& key, const UiRect& drawn);
  void Glyphs(Text& text, const RectTransform& rt, GlyphAtlas& atlas, Vec2 offset, Vec4 color, const UiDrawKey& key);
  // The piece WholeScreenDim() finds, or -1.
  int WholeScreenDimPiece(Vec2 screen) const;

  struct Piece {
    std::uint32_t first = 0, count = 0;  // into built_
  };
  std::vector<UiVertex> built_;  // in laid-out order
  std::vector<Piece> pieces_;
  std::vector<std::uint32_t> pieceKeys_;  // into keys_
  std::vector<Vec4> pieceBoxes_;
  std::vector<UiDrawKey> keys_;
  UiGrouping grouping_;
};

}  // namespace bm
