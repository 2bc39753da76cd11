#pragma once
// The sun's lens flare: glints strung from the sun towards the middle of the
// picture while the sun is on screen and nothing stands in front of it.
// Switched with the component's enabled flag.
#include "platform/core/ComponentRegistry.h"

namespace bm {

class LensFlare : public Component {
  BM_COMPONENT(LensFlare)
 public:
  static inline Ref<LensFlare> instance;
  float brightness = 1;

  template <class V>
  void VisitFields(V& v) {
    v("brightness", brightness, Range{0, 1000});
  }

  void Awake() override { instance = this; }
};

}  // namespace bm
