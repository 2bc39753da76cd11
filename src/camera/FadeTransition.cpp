#include "camera/FadeTransition.h"

#include "platform/core/Engine.h"

namespace bm {

void FadeTransition::FadeOUT(float speed, std::string tag, FadeType type) { Begin(speed, std::move(tag), type, 1); }

void FadeTransition::FadeIN(float speed, std::string tag, FadeType type) { Begin(speed, std::move(tag), type, 0); }

void FadeTransition::Begin(float speed, std::string tag, FadeType type, float target) {
  fadeType = type;
  if (instance) instance->_tag = std::move(tag);
  _speed = speed;
  alphaTarget = target;
  // A fade always runs its whole course, whatever the screen showed before.
  color.w = 1 - target;
  if (speed == kInstantSpeed) {
    color.w = target;
    if (instance) instance->Repaint();
  }
}

void FadeTransition::Awake() {
  DontDestroyOnLoad(&gameObject());
  Time::SetTimeScale(1);
  instance = this;
  Initialize();
}

void FadeTransition::Update() { alphaValue = color.w; }

void FadeTransition::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void FadeTransition::Initialize() {
  color.w = 1;
  alphaTarget = 0;
  if (blankImage) blankImage->color = color;
  if (blankImage2) blankImage2->color = color;
  CancelInvoke(&FadeTransition::CustomUpdate);
  // A period shorter than any frame: one step per frame.
  InvokeRepeating(&FadeTransition::CustomUpdate, 1.0f, 0.001f);
}

void FadeTransition::CustomUpdate() {
  if (color.w == alphaTarget) return;
  const float step = _speed * 0.01f;
  if (color.w <= alphaTarget) color.w += step;
  else color.w -= step;

  if (color.w >= 1 && alphaTarget == 1) {
    color.w = 1;
    onDoneFadeOUT.Raise(_tag);
  } else if (color.w <= 0.1f && alphaTarget == 0) {
    // The last tenth is skipped: the screen is clear enough to hand over.
    color.w = 0;
    onDoneFadeIN.Raise(_tag);
  }
  Repaint();
}

void FadeTransition::Repaint() {
  if (blankImage) blankImage->color = color;
  if (fadeType == FadeType::CANVAS_CAM && blankImage2) blankImage2->color = color;
}

BM_REGISTER_COMPONENT(FadeTransition)

}  // namespace bm
