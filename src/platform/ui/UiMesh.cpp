#include "platform/ui/UiMesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

// A ring is drawn as an annulus from this radius in pixels (a smaller one's
// square costs less than the annulus's triangles), and when its hole is at
// least this share of its radius.
constexpr float kSmallestAnnulus = 24;
constexpr float kSmallestHole = 0.5f;

glm::ivec4 ScissorOf(const RectTransform& rt) {
  const Vec4 c = rt.clip;
  const int x0 = static_cast<int>(std::floor(std::max(c.x, -1e6f))), y0 = static_cast<int>(std::floor(std::max(c.y, -1e6f)));
  const int x1 = static_cast<int>(std::ceil(std::min(c.z, 1e6f))), y1 = static_cast<int>(std::ceil(std::min(c.w, 1e6f)));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool Unrotated(const Affine2& a) { return a.m[0][1] == 0 && a.m[1][0] == 0 && a.m[0][0] > 0 && a.m[1][1] > 0; }

// A convex polygon cut to a rectangle, one side at a time. A point made on a side
// is worked out from the edge's ends taken in one fixed order, so two polygons
// that share that edge get the very same point and meet without a crack.
struct ClippedPolygon {
  Vec2 points[12];
  int count = 0;
};

ClippedPolygon ClipToRect(const Vec2* in, int n, const UiRect& r) {
  ClippedPolygon a, b;
  std::copy(in, in + n, a.points);
  a.count = n;
  for (int side = 0; side < 4 && a.count > 0; ++side) {
    const int axis = side / 2;
    const bool upper = side % 2 == 1;
    const float limit = upper ? r.max[axis] : r.min[axis];
    const auto inside = [&](Vec2 p) { return upper ? p[axis] <= limit : p[axis] >= limit; };
    b.count = 0;
    for (int i = 0; i < a.count; ++i) {
      const Vec2 p = a.points[i], q = a.points[(i + 1) % a.count];
      const bool pIn = inside(p), qIn = inside(q);
      if (pIn) b.points[b.count++] = p;
      if (pIn != qIn) {
        const bool ordered = p.x < q.x || (p.x == q.x && p.y < q.y);
        const Vec2 s = ordered ? p : q, e = ordered ? q : p;
        Vec2 cut = s + (e - s) * ((limit - s[axis]) / (e[axis] - s[axis]));
        cut[axis] = limit;
        b.points[b.count++] = cut;
      }
    }
    std::swap(a, b);
  }
  return a;
}

}  // namespace

void UiMesh::Clear() {
  vertices.clear();
  draws.clear();
  built_.clear();
  pieces_.clear();
  pieceKeys_.clear();
  pieceBoxes_.clear();
  keys_.clear();
}

void UiMesh::BeginPiece(const UiDrawKey& key) {
  std::size_t id = keys_.size();
  for (std::size_t i = keys_.size(); i-- > 0;)
    if (keys_[i] == key) {
      id = i;
      break;
    }
  if (id == keys_.size()) keys_.push_back(key);
  pieceKeys_.push_back(static_cast<std::uint32_t>(id));
  pieces_.push_back({static_cast<std::uint32_t>(built_.size()), 0});
  constexpr float inf = std::numeric_limits<float>::infinity();
  pieceBoxes_.emplace_back(inf, inf, -inf, -inf);
}

void UiMesh::EndPiece() {
  Piece& p = pieces_.back();
  p.count = static_cast<std::uint32_t>(built_.size()) - p.first;
  if (p.count > 0) return;
  pieces_.pop_back();
  pieceKeys_.pop_back();
  pieceBoxes_.pop_back();
}

void UiMesh::Vertex(const Frame& f, Vec2 p, Vec2 uv) {
  const Vec2 at = f.toScreen->Apply(p);
  built_.push_back({at, uv, f.color, (p - f.center) * f.pixelScale, f.shape, f.sweep});
  Vec4& box = pieceBoxes_.back();
  box = {std::min(box.x, at.x), std::min(box.y, at.y), std::max(box.z, at.x), std::max(box.w, at.y)};
}

void UiMesh::Quad(const Frame& f, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax) {
  const Vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
  const Vec2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
  for (int i : {0, 1, 2, 0, 2, 3}) Vertex(f, corners[i], uvs[i]);
}

void UiMesh::Polygon(const Frame& f, const Vec2* points, int count) {
  for (int i = 1; i + 1 < count; ++i)
    for (int k : {0, i, i + 1}) Vertex(f, points[k], Vec2(0));
}

// A ring's pixels lie between R - stroke - 0.5 and R + 0.5 from its centre: an
// annulus of segments (the outer polygon round that circle, the inner one inside
// its circle) cut to the drawn rectangle, instead of the whole square.
void UiMesh::RingPieces(const Frame& f, const UiDrawKey& key, const UiRect& drawn) {
  const float outer = f.shape.z + 1.0f;
  const float inner = f.shape.z - f.shape.w - 1.0f;
  BeginPiece(key);
  if (!(inner > kSmallestHole * f.shape.z && f.shape.z >= kSmallestAnnulus)) {
    Quad(f, drawn.min, drawn.max);
    EndPiece();
    return;
  }
  // Enough segments that the outer polygon stands at most a pixel off its circle.
  int n = static_cast<int>(std::ceil(kPi / std::acos(1.0f - 1.0f / outer)));
  n = (std::clamp(n, 8, 64) + 3) / 4 * 4;
  const float outerCorner = outer / std::cos(kPi / static_cast<float>(n)) / f.pixelScale;
  const float innerCorner = inner / f.pixelScale;
  Vec2 dirs[65];
  for (int i = 0; i <= n; ++i) {
    const float a = 2 * kPi * static_cast<float>(i % n) / static_cast<float>(n);
    dirs[i] = Vec2(std::cos(a), std::sin(a));
  }
  for (int i = 0; i < n; ++i) {
    const Vec2 segment[4] = {f.center + dirs[i] * innerCorner, f.center + dirs[i] * outerCorner,
                             f.center + dirs[i + 1] * outerCorner, f.center + dirs[i + 1] * innerCorner};
    const ClippedPolygon cut = ClipToRect(segment, 4, drawn);
    Polygon(f, cut.points, cut.count);
  }
  EndPiece();
}

void UiMesh::AddImage(const Image& image, const RectTransform& rt, unsigned sprite) {
  const Vec4 color = image.drawnColor();
  if (!(color.w > 0)) return;
  UiRect r = rt.rect;
  if (!(r.size().x > 0 && r.size().y > 0)) return;
  const float scale = rt.toScreen.LengthScale();
  const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  const bool pictured = sprite && image.shape == ImageShape::Rect;
  UiDrawKey key;
  key.scissor = ScissorOf(rt);
  Frame f{&rt.toScreen, r.center(), scale, color, Vec4(0), Vec4(0)};

  if (image.shape == ImageShape::Arrow || image.shape == ImageShape::Chevron) {
    // Cut from the whole rectangle by their distance, like the rounded shapes.
    const Vec2 half = r.size() * 0.5f * scale;
    const float stroke = std::min(std::max(1.0f, image.thickness * scale), std::min(half.x, half.y));
    key.shade = image.shape == ImageShape::Arrow ? UiShade::Arrow : UiShade::Chevron;
    f.shape = Vec4(half.x, half.y, 0, stroke);
    BeginPiece(key);
    Quad(f, r.min, r.max);
    EndPiece();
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
  f.center = whole.center();
  if (image.fillMethod == FillMethod::Radial360) {
    if (fill <= 0) return;
    f.sweep = {fill, kRadialStart[std::clamp(image.fillOrigin, 0, 3)], image.fillClockwise ? 1.0f : -1.0f, 0};
    key.sweep = fill < 1;
  }
  key.shade = pictured ? UiShade::Sprite : UiShade::Solid;
  key.sprite = pictured ? sprite : 0;
  f.shape = {half.x, half.y, 0, 0};
  switch (image.shape) {
    case ImageShape::RoundedRect:
      key.shade = UiShade::Rounded;
      f.shape.z = std::min(image.cornerRadius * scale, shortHalf);
      break;
    case ImageShape::Circle:
      key.shade = UiShade::Rounded;
      f.shape = {shortHalf, shortHalf, shortHalf, 0};
      break;
    case ImageShape::Ring:
      key.shade = UiShade::Ring;
      f.shape = {shortHalf, shortHalf, shortHalf, std::max(1.0f, image.thickness * scale)};
      break;
    default:
      // A plain rectangle with a radial sweep is cut like a rounded one with no corners.
      if (key.sweep && !pictured) key.shade = UiShade::Rounded;
      break;
  }
  key.blend = !(key.shade == UiShade::Solid && color.w >= 1);
  if (tightPieces && key.shade == UiShade::Ring) {
    RingPieces(f, key, r);
  } else {
    BeginPiece(key);
    Quad(f, r.min, r.max, uvMin, uvMax);
    EndPiece();
  }
}

void UiMesh::Glyphs(Text& text, const RectTransform& rt, GlyphAtlas& atlas, Vec2 offset, Vec4 color,
                    const UiDrawKey& key) {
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
  const Frame f{&toScreen, Vec2(0), 1, color, Vec4(0), Vec4(0)};
  BeginPiece(key);
  for (const PlacedGlyph& g : block->glyphs) {
    const AtlasGlyph a = atlas.Get(*face, g.codepoint, px);
    if (!a.bitmap || a.bitmap->width == 0) continue;
    const Vec2 min = g.pen + Vec2(a.bitmap->left, a.bitmap->top - a.bitmap->height);
    const Vec2 max = min + Vec2(a.bitmap->width, a.bitmap->height);
    Quad(f, min, max, a.uvMin, a.uvMax);
  }
  EndPiece();
}

void UiMesh::AddText(Text& text, const RectTransform& rt, GlyphAtlas& atlas) {
  const Vec4 color = text.drawnColor();
  if (!(color.w > 0) || text.text.empty()) return;
  UiDrawKey key;
  key.shade = UiShade::Glyph;
  key.scissor = ScissorOf(rt);
  const float scale = rt.toScreen.LengthScale();
  const Vec2 d = text.effectDistance * scale;
  Vec4 effect = text.effectColor;
  effect.w *= color.w;
  if (text.effect == TextEffect::Shadow) Glyphs(text, rt, atlas, d, effect, key);
  if (text.effect == TextEffect::Outline)
    for (Vec2 o : {Vec2(d.x, d.y), Vec2(-d.x, d.y), Vec2(d.x, -d.y), Vec2(-d.x, -d.y)})
      Glyphs(text, rt, atlas, o, effect, key);
  Glyphs(text, rt, atlas, Vec2(0), color, key);
}

int UiMesh::WholeScreenDimPiece(Vec2 screen) const {
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    const UiDrawKey& key = keys_[pieceKeys_[i]];
    const Vec4& box = pieceBoxes_[i];
    const Piece& p = pieces_[i];
    if (key.shade != UiShade::Solid || key.sweep || !key.blend || p.count != 6) continue;
    if (key.scissor.x > 0 || key.scissor.y > 0 || key.scissor.x + key.scissor.z < screen.x ||
        key.scissor.y + key.scissor.w < screen.y)
      continue;
    if (box.x > 0 || box.y > 0 || box.z < screen.x || box.w < screen.y) continue;
    const Vec4 color = built_[p.first].color;
    if (color.x != 0 || color.y != 0 || color.z != 0 || !(color.w > 0 && color.w < 1)) continue;
    // Unturned: every corner on a corner of its box, so the quad covers the box.
    bool even = true;
    for (std::uint32_t v = p.first; v < p.first + p.count; ++v) {
      const Vec2 at = built_[v].position;
      even = even && (at.x == box.x || at.x == box.z) && (at.y == box.y || at.y == box.w) && built_[v].color == color;
    }
    if (even) return static_cast<int>(i);
  }
  return -1;
}

float UiMesh::WholeScreenDim(Vec2 screen) const {
  const int i = WholeScreenDimPiece(screen);
  return i < 0 ? 1.0f : 1.0f - built_[pieces_[i].first].color.w;
}

void UiMesh::FoldWholeScreenDim(Vec2 screen) {
  const int i = WholeScreenDimPiece(screen);
  if (i < 0) return;
  const float kept = 1.0f - built_[pieces_[i].first].color.w;
  // Pieces are built in laid-out order, so what lies under the dim was built before it.
  for (std::uint32_t v = 0; v < pieces_[i].first; ++v) {
    Vec4& c = built_[v].color;
    c = Vec4(Vec3(c) * kept, c.w);
  }
  pieces_.erase(pieces_.begin() + i);
  pieceKeys_.erase(pieceKeys_.begin() + i);
  pieceBoxes_.erase(pieceBoxes_.begin() + i);
}

void UiMesh::Finish() {
  GroupPieces(pieceKeys_, pieceBoxes_, grouping_);
  vertices.clear();
  draws.clear();
  vertices.reserve(built_.size());
  for (const UiGroup& g : grouping_.groups) {
    UiDraw d{keys_[g.key], static_cast<std::uint32_t>(vertices.size()), 0};
    for (std::uint32_t i = g.first; i < g.first + g.count; ++i) {
      const Piece& p = pieces_[grouping_.order[i]];
      vertices.insert(vertices.end(), built_.begin() + p.first, built_.begin() + p.first + p.count);
    }
    d.count = static_cast<std::uint32_t>(vertices.size()) - d.first;
    draws.push_back(d);
  }
}

}  // namespace bm
