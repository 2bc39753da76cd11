/*
 * Lays a text out on demand and keeps the block under a key of the inputs, so asking again with
 * nothing changed costs only a comparison.
 */
#include "platform/ui/Text.h"

#include "platform/ui/FontFace.h"
#include "platform/ui/RectTransform.h"

namespace bm {

const TextBlock* Text::Layout(float pixelScale) {
  FontFace* face = FontFace::Find(font);
  if (!face) return nullptr;
  const RectTransform* rt = rectTransform();
  const Vec2 box = (rt ? rt->rect.size() : Vec2(0)) * pixelScale;
  // A setting that affects the layout must be in this key, or changing it leaves a stale block.
  Key key{text, font, fontSize, lineSpacing, pixelScale, box, alignment, wrap};
  if (!valid_ || !(key == key_)) {
    TextStyle style{pixelSize(pixelScale), alignment, wrap, lineSpacing};
    block_ = LayOutText(*face, text, box, style);
    key_ = std::move(key);
    valid_ = true;
  }
  // Points into this component; the next rebuild overwrites it.
  return &block_;
}

BM_REGISTER_COMPONENT(Text)

}  // namespace bm
