#pragma once
// An image that glows: its alpha and/or its scale follow authored curves over a
// time that runs from 0 to 1 at `speed` per second, back and forth (pingPong) or
// starting again from 0.
#include "platform/core/AnimationCurve.h"
#include "platform/core/ComponentRegistry.h"

namespace bm {

class Image;

class GlowAnim : public Component {
  BM_COMPONENT(GlowAnim)
 public:
  enum class Type { ALPHA = 0, SCALE = 1, BOTH = 2 };
  AnimationCurve alphaAnimCurve, scaleAnimCurve;
  Ref<Transform> myTransform;  // default: its own
  Ref<Image> myImg;            // default: the image on its object
  Type type = Type::ALPHA;
  float speed = 0.5f;
  bool pingPong = true;
  float animCurveTime = 0;
  float animCurveDir = 1;

  template <class V>
  void VisitFields(V& v) {
    v("alphaAnimCurve", alphaAnimCurve);
    v("scaleAnimCurve", scaleAnimCurve);
    v("myTransform", myTransform);
    v("myImg", myImg);
    v("glowType", type);  // "type" names the component in a template
    v("speed", speed, Range{0, 100});
    v("pingPong", pingPong);
  }

  void Start() override;
  void Update() override;
};

BM_ENUM_NAMES(GlowAnim::Type, {"ALPHA", GlowAnim::Type::ALPHA}, {"SCALE", GlowAnim::Type::SCALE},
              {"BOTH", GlowAnim::Type::BOTH});

}  // namespace bm
