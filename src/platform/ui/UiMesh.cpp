#include "platform/ui/UiMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Canvas.h"
#include "platform/ui/FontFace.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bm {
namespace {

// Radial fills start at the bottom, right, top or left.
constexpr float kRadialStart[4] = {-kPi / 2, 0, kPi / 2, kPi};

glm::ivec4 ScissorOf(const RectTransform& rt) {
  const Vec4 c = rt.clip;
  const int x0 = static_cast<int>(std::floor(std::max(c.x, -1e6f))), y0 = static_cast<int>(std::floor(std::max(c.y, -1e6f)));
  const int x1 = static_cast<int>(std::ceil(std::min(c.z, 1e6f))), y1 = static_cast<int>(std::ceil(std::min(c.w, 1e6f)));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool Unrotated(const Affine2& a) { return a.m[0][1] == 0 && a.m[1][0] == 0 && a.m[0][0] > 0 && a.m[1][1] > 0; }

}  // namespace

void UiMesh::Clear() {
  vertices.clear();
  draws.clear();
}

void UiMesh::Begin(UiTexture texture, unsigned sprite, const RectTransform& rt) {
  const glm::ivec4 scissor = ScissorOf(rt);
  if (!draws.empty()) {
    UiDraw& last = draws.back();
    if (last.texture == texture && last.sprite == sprite && last.scissor == scissor) return;
  }
  draws.push_back({texture, sprite, scissor, static_cast<std::uint32_t>(vertices.size()), 0});
}

void UiMesh::Quad(const Affine2& toScreen, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Vec4 color, Vec2 shapeCenter,
                  float pixelScale, Vec4 shape, Vec4 fill) {
  const Vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
  const Vec2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
  UiVertex v[4];
  for (int i = 0; i < 4; ++i)
    v[i] = {toScreen.Apply(corners[i]), uvs[i], color, (corners[i] - shapeCenter) * pixelScale, shape, fill};
  for (int i : {0, 1, 2, 0, 2, 3}) vertices.push_back(v[i]);
  draws.back().count += 6;
}

void UiMesh::AddImage(const Image& image, const RectTransform& rt, unsigned sprite) {
  const Vec4 color = image.drawnColor();
  if (!(color.w > 0)) return;
  UiRect r = rt.rect;
  if (!(r.size().x > 0 && r.size().y > 0)) return;
  const float scale = rt.toScreen.LengthScale();
  const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  const bool pictured = sprite && image.shape == ImageShape::Rect;
  Begin(pictured ? UiTexture::Sprite : UiTexture::Atlas, pictured ? sprite : 0, rt);

  if (image.shape == ImageShape::Arrow || image.shape == ImageShape::Chevron) {
    // Cut from the whole rectangle by their distance, like the rounded shapes.
    const Vec2 half = r.size() * 0.5f * scale;
    const float stroke = std::min(std::max(1.0f, image.thickness * scale), std::min(half.x, half.y));
    const float kind = image.shape == ImageShape::Arrow ? kUiArrow : kUiChevron;
    Quad(rt.toScreen, r.min, r.max, Vec2(0), Vec2(1), color, r.center(), scale, Vec4(kind, half.x, half.y, 0),
         Vec4(stroke, 1, 0, 0));
    return;
  }

  // Bars: cut the rectangle (and its picture) from the fill's origin.
  Vec2 uvMin(0), uvMax(1);
  const UiRect whole = r;
  if (image.fillMethod == FillMethod::Horizontal || image.fillMethod == FillMethod::Vertical) {
    if (fill <= 0) return;
    const int axis = image.fillMethod == FillMethod::Horizontal ? 0 : 1;
    const float len = r.size()[axis] * fill;
    if (image.fillOrigin == 1) {
      r.min[axis] = r.max[axis] - len;
      uvMin[axis] = 1 - fill;
    } else {
      r.max[axis] = r.min[axis] + len;
      uvMax[axis] = fill;
    }
  }
  const Vec2 half = whole.size() * 0.5f * scale;
  const float shortHalf = std::min(half.x, half.y);
  Vec4 fillParams(0);
  if (image.fillMethod == FillMethod::Radial360) {
    if (fill <= 0) return;
    fillParams = {0, fill, kRadialStart[std::clamp(image.fillOrigin, 0, 3)], image.fillClockwise ? 1.0f : -1.0f};
  }
  Vec4 shape(pictured ? kUiSprite : kUiSolid, half.x, half.y, 0);
  switch (image.shape) {
    case ImageShape::RoundedRect: shape = {kUiRounded, half.x, half.y, std::min(image.cornerRadius * scale, shortHalf)}; break;
    case ImageShape::Circle: shape = {kUiRounded, shortHalf, shortHalf, shortHalf}; break;
    case ImageShape::Ring:
      shape = {kUiRing, shortHalf, shortHalf, shortHalf};
      fillParams.x = std::max(1.0f, image.thickness * scale);
      break;
    default:
      // A plain rectangle with a radial sweep is cut in the shader like a rounded one with no corners.
      if (image.fillMethod == FillMethod::Radial360 && !pictured) shape = {kUiRounded, half.x, half.y, 0};
      break;
  }
  Quad(rt.toScreen, r.min, r.max, uvMin, uvMax, color, whole.center(), scale, shape, fillParams);
}

void UiMesh::Glyphs(Text& text, const RectTransform& rt, GlyphAtlas& atlas, Vec2 offset, Vec4 color) {
  const float scale = rt.toScreen.LengthScale();
  const TextBlock* block = text.Layout(scale);
  FontFace* face = FontFace::Find(text.font);
  if (!block || !face) return;
  const int px = text.pixelSize(scale);
  // Glyph pixels: with no rotation the block's origin lands on a whole pixel, so
  // each glyph's bitmap meets the screen's pixels one to one.
  const bool straight = Unrotated(rt.toScreen);
  const Vec2 origin = rt.toScreen.Apply(rt.rect.min);
  const Vec2 snapped = Vec2(std::round(origin.x), std::round(origin.y)) + offset;
  const Affine2 toScreen = straight ? Affine2{glm::mat2(1.0f), snapped}
                                    : rt.toScreen * Affine2{glm::mat2(1.0f / scale), rt.rect.min + offset / scale};
  for (const PlacedGlyph& g : block->glyphs) {
    const AtlasGlyph a = atlas.Get(*face, g.codepoint, px);
    if (!a.bitmap || a.bitmap->width == 0) continue;
    const Vec2 min = g.pen + Vec2(a.bitmap->left, a.bitmap->top - a.bitmap->height);
    const Vec2 max = min + Vec2(a.bitmap->width, a.bitmap->height);
    Quad(toScreen, min, max, a.uvMin, a.uvMax, color, Vec2(0), 1, Vec4(kUiCoverage, 0, 0, 0), Vec4(0));
  }
}

void UiMesh::AddText(Text& text, const RectTransform& rt, GlyphAtlas& atlas) {
  const Vec4 color = text.drawnColor();
  if (!(color.w > 0) || text.text.empty()) return;
  Begin(UiTexture::Atlas, 0, rt);
  const float scale = rt.toScreen.LengthScale();
  const Vec2 d = text.effectDistance * scale;
  Vec4 effect = text.effectColor;
  effect.w *= color.w;
  if (text.effect == TextEffect::Shadow) Glyphs(text, rt, atlas, d, effect);
  if (text.effect == TextEffect::Outline)
    for (Vec2 o : {Vec2(d.x, d.y), Vec2(-d.x, d.y), Vec2(d.x, -d.y), Vec2(-d.x, -d.y)}) Glyphs(text, rt, atlas, o, effect);
  Glyphs(text, rt, atlas, Vec2(0), color);
}

}  // namespace bm
