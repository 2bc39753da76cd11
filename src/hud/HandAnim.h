#pragma once
// The tutorial's hand: it pulses on an authored scale curve whose time runs back
// and forth between 0 and 1, and at each end of a pulse throws its rings, one
// every `animRate` seconds, hiding them all one tick after the last.
#include <vector>

#include "platform/core/AnimationCurve.h"
#include "platform/core/ComponentRegistry.h"

namespace bm {

class HandAnim : public Component {
  BM_COMPONENT(HandAnim)
 public:
  std::vector<Ref<GameObject>> listCircle;
  Ref<Transform> handTransform;  // default: its own
  AnimationCurve animCurve;      // the hand's scale over 0..1
  float animRate = 0.1f;
  float animTime = 0;
  float animCurveTime = 0;
  float animDir = 1;
  int indexAnim = 0;

  template <class V>
  void VisitFields(V& v) {
    v("listCircle", listCircle);
    v("handTransform", handTransform);
    v("animCurve", animCurve);
    v("animRate", animRate, Range{0, 60});
  }

  void Start() override;
  void Update() override;
};

}  // namespace bm
