#pragma once
// What every drawn element shares: a colour (its alpha is the element's alpha),
// whether it takes touches, and a timed alpha fade.
//
//   text->SetAlpha(1);
//   text->CrossFadeAlpha(0, 5, /*ignoreTimeScale=*/false);  // gone after 5 s of game time
//
// A fade moves the colour's alpha linearly to the target over the duration, on
// game time (stopped while the game is paused) or on real time; setting the alpha
// or starting another fade replaces it.
#include "platform/core/ComponentRegistry.h"

namespace bm {

class RectTransform;

class Graphic : public Component {
 public:
  Vec4 color{1, 1, 1, 1};
  bool raycastTarget = true;  // a touch that begins on it belongs to the interface

  template <class V>
  void VisitGraphicFields(V& v) {
    v("color", color);
    v("raycastTarget", raycastTarget);
  }

  float alpha() const { return color.w; }
  void SetAlpha(float a);  // also ends a running fade
  void CrossFadeAlpha(float target, float duration, bool ignoreTimeScale);
  bool fading() const { return fade_.active; }
  // The interface calls this once a frame.
  void AdvanceFade(float deltaTime, float unscaledDeltaTime);

  // Set by the widget it belongs to (hover, pressed, disabled looks); multiplies `color`.
  Vec4 tint{1, 1, 1, 1};
  Vec4 drawnColor() const { return color * tint; }

  RectTransform* rectTransform() const;

 private:
  struct Fade {
    bool active = false;
    float from = 0, to = 0, duration = 0, elapsed = 0;
    bool realTime = false;
  } fade_;
};

}  // namespace bm
