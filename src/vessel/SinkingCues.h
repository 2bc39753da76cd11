#pragma once
// Part of a vessel's assets: while her hull sinks (her condition has run out), it
// shows the effects' sinking particles and raises their flags in turn, bow first,
// then midships, then the stern, and at the end lets them die out.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"

namespace bm {

class ShipEffectsController;

class SinkingCues : public Component {
  BM_COMPONENT(SinkingCues)
 public:
  Ref<ShipEffectsController> effects;
  float frontAt = 0;    // s after the hull's condition ran out
  float middleAt = 4;
  float backAt = 8;
  float stopAt = 40;

  template <class V>
  void VisitFields(V& v) {
    v("effects", effects);
    v("frontAt", frontAt, Range{0, 3600});
    v("middleAt", middleAt, Range{0, 3600});
    v("backAt", backAt, Range{0, 3600});
    v("stopAt", stopAt, Range{0, 3600});
  }

  float sinkingFor = -1;  // s since the sinking began; negative while she floats

  void Update() override;
};

}  // namespace bm
