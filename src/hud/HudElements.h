#pragma once
// What the HUD shows, as values: a text with its alpha and timed fade, an image
// with its colour and fill. The HUD's rules write these; the drawn widgets copy
// them every frame, so the rules run the same with or without a window.
#include <string>
#include <utility>

#include "platform/math/Math.h"

namespace bm {

struct HudText {
  HudText() = default;
  explicit HudText(std::string t, float a = 1, bool v = true) : text(std::move(t)), alpha(a), visible(v) {}

  std::string text;
  float alpha = 1;
  bool visible = true;

  // Fades the alpha to `target` over `seconds`, on game time unless `ignoreTimeScale`.
  void CrossFadeAlpha(float target, float seconds, bool ignoreTimeScale);
  // Advances a running fade; called once per frame by the HUD.
  void Step(float deltaTime, float unscaledDeltaTime);
  bool fading() const { return fadeRate_ > 0; }

 private:
  float fadeTarget_ = 1;
  float fadeRate_ = 0;  // alpha per second; 0 when no fade runs
  bool fadeUnscaled_ = false;
};

struct HudImage {
  Vec4 color{1, 1, 1, 1};
  float fillAmount = 1;
  bool enabled = true;

  void SetAlpha(float a) { color.w = a; }
};

}  // namespace bm
