#pragma once
// Rocks its object about the screen's normal: the roll follows an authored curve
// (degrees) over a time running back and forth between 0 and 1.
#include "platform/core/AnimationCurve.h"
#include "platform/core/ComponentRegistry.h"

namespace bm {

class SmallInfoShake : public Component {
  BM_COMPONENT(SmallInfoShake)
 public:
  AnimationCurve animCure;  // roll in degrees over 0..1
  float animTime = 0;
  float animSpeed = 1;
  float animDir = 1;

  template <class V>
  void VisitFields(V& v) {
    v("animCure", animCure);
    v("animSpeed", animSpeed, Range{0, 100});
  }

  void Update() override;
};

}  // namespace bm
