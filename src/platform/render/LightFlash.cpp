/*
 * Counts down a burst of flashes on a clock and derives the brightness from the clock's place in
 * the current period.
 */
#include "platform/render/LightFlash.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace bm {

float LightFlash::Period() const {
  return std::max(0.0f, flashSeconds) + std::max(0.0f, fadeSeconds) + std::max(0.0f, gapSeconds);
}

void LightFlash::Burst(int flashes) {
  flashesLeft_ = std::max(0, flashes);
  clock_ = 0;
}

void LightFlash::OnEnable() {
  if (flashOnEnable) Burst(1);
}

void LightFlash::Update() {
  if (flashesLeft_ <= 0) return;
  clock_ += Time::deltaTime();
  const float period = Period();
  // A long frame can end several flashes: with a period of 0.23, a clock of 0.5 uses up two and
  // leaves 0.04.
  while (flashesLeft_ > 0 && clock_ >= period) {
    clock_ -= period;
    --flashesLeft_;
    if (period <= 0) flashesLeft_ = 0;
  }
  if (flashesLeft_ == 0) clock_ = 0;
}

float LightFlash::intensity() const {
  if (flashesLeft_ <= 0) return 0;
  const float hold = std::max(0.0f, flashSeconds), fade = std::max(0.0f, fadeSeconds);
  if (clock_ < hold) return peakIntensity;
  // A zero fade never reaches this division.
  if (clock_ < hold + fade) return peakIntensity * (1 - (clock_ - hold) / fade);
  return 0;
}

BM_REGISTER_COMPONENT(LightFlash)

}  // namespace bm
