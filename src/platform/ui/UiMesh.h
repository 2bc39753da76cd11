#pragma once
// The interface's triangles for one frame, built on the CPU from the laid-out
// elements: a quad for each rectangle, sprite and glyph. Rounded corners, rings,
// arrows, chevrons and radial fills are cut in the fragment shader from each
// pixel's distance to the shape's edge, so their edges stay smooth at any size. Consecutive triangles with the same texture and clip form
// one draw.
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"
#include "platform/ui/UiGeometry.h"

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
  Vec4 shape;     // kind, half width, half height, corner radius (pixels)
  Vec4 fill;      // stroke (pixels), radial amount, start angle (radians), direction (+1 cw, -1 ccw, 0 none)
};

// Only sprites and glyphs sample a texture; plain shapes are colour alone, so they
// draw in one batch with the texts around them.
enum UiShapeKind { kUiSprite = 0, kUiCoverage = 1, kUiRounded = 2, kUiRing = 3, kUiSolid = 4, kUiArrow = 5, kUiChevron = 6 };

// Which texture a draw has bound: the glyph atlas (texts and plain shapes) or a sprite.
enum class UiTexture : std::uint8_t { Atlas, Sprite };

struct UiDraw {
  UiTexture texture = UiTexture::Atlas;
  unsigned sprite = 0;  // GL handle when texture is Sprite
  glm::ivec4 scissor{0};  // x, y, width, height in pixels
  std::uint32_t first = 0, count = 0;  // vertices
};

class UiMesh {
 public:
  void Clear();
  // `sprite` is the GL texture of the image's sprite, or 0.
  void AddImage(const Image& image, const RectTransform& rt, unsigned sprite);
  void AddText(Text& text, const RectTransform& rt, GlyphAtlas& atlas);

  std::vector<UiVertex> vertices;
  std::vector<UiDraw> draws;

 private:
  void Begin(UiTexture texture, unsigned sprite, const RectTransform& rt);
  void Quad(const Affine2& toScreen, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Vec4 color, Vec2 shapeCenter,
            float pixelScale, Vec4 shape, Vec4 fill);
  void Glyphs(Text& text, const RectTransform& rt, GlyphAtlas& atlas, Vec2 offset, Vec4 color);
  Vec2 screen_{1};
};

}  // namespace bm
