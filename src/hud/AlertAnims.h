#pragma once
// A text and an image pulsing in red: their alpha runs up to 1 and back down to 0
// over a second each way, by itself, for as long as they are shown.
#include "platform/core/ComponentRegistry.h"

namespace bm {

class Text;
class Image;

class AlertAnims : public Component {
  BM_COMPONENT(AlertAnims)
 public:
  Ref<Text> text;
  Ref<Image> img;
  float alpha = 0;
  int dir = 1;
  Vec3 color{1, 0, 0};

  template <class V>
  void VisitFields(V& v) {
    v("text", text);
    v("img", img);
    v("color", color, Range{0, 1, OutOfRange::Clamp});
  }

  void Update() override;
};

}  // namespace bm
