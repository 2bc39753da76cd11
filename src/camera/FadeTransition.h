#pragma once
// Darkens the screen to black and brings it back. Anyone starts a fade through the
// two static operations and learns of its end through the two static events, which
// carry the tag the starter chose. One fade object serves the whole run: it
// survives scene changes, and the loaders create it only when none exists.
//
// The fade advances by a fixed step once per frame (a repeating timer on scaled
// time, so nothing moves while the game is paused): at speed 2 a fade to black
// takes 51 frames and a fade to clear 46.
#include <string>

#include "camera/FadeType.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Event.h"
#include "platform/ui/ScreenOverlay.h"

namespace bm {

using FadeAction = Event<std::string>::Handler;

class FadeTransition : public Component {
  BM_COMPONENT(FadeTransition)
 public:
  // A speed that jumps to the end at once.
  static constexpr float kInstantSpeed = 999;

  static inline Ref<FadeTransition> instance;
  static inline Event<std::string> onDoneFadeOUT;
  static inline Event<std::string> onDoneFadeIN;
  // The colour painted onto the images: black, with the current alpha in w.
  static inline Vec4 color{0, 0, 0, 0};
  static inline float alphaTarget = 1;
  static inline float _speed = 2;
  static inline FadeType fadeType = FadeType::CANVAS_CAM;

  Ref<ScreenOverlay> blankImage;   // repainted by every fade
  Ref<ScreenOverlay> blankImage2;  // repainted only by CANVAS_CAM fades
  std::string _tag;                // tag of the fade started last
  float alphaValue = 0;            // the current alpha, refreshed every frame

  template <class V>
  void VisitFields(V& v) {
    v("blankImage", blankImage);
    v("blankImage2", blankImage2);
  }

  // Starts a fade to black from fully clear.
  static void FadeOUT(float speed, std::string tag, FadeType type);
  // Starts a fade to clear from fully black.
  static void FadeIN(float speed, std::string tag, FadeType type);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Black screen fading in; restarts the per-frame step.
  void Initialize();
  // One step of the running fade.
  void CustomUpdate();

 private:
  static void Begin(float speed, std::string tag, FadeType type, float target);
  void Repaint();
};

}  // namespace bm
