/*
 * Animates a crate's parachute with coroutines that hand over to each other through PlayAnim.
 * Awake stores and hides the first child; OnEnable starts a timed wait, after which Opening grows
 * the chute and passes on to Sway. Update watches the height and starts Closing, which lifts and
 * shrinks the chute until it is hidden. The flag idleAnimPlaying tells Update that the chute is
 * swaying.
 */
#include "missions/AirdropController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace bm {

void AirdropController::Awake() {
  boxTransform = &transform();
  rb = GetComponent<Rigidbody>();
  if (!transform().children().empty()) {
    Transform* chute = transform().children().front();
    parachuteTransform = chute;
    parachuteObj = &chute->gameObject();
    parachuteInitPos = chute->localPosition();
    chute->gameObject().SetActive(false);
    chute->SetLocalScale(Vec3(0));
  }
}

void AirdropController::OnEnable() {
  // Opening switches gravity off, so it is switched on again here for a new free fall.
  if (Rigidbody* body = rb.get()) body->SetUseGravity(true);
  StartRoutine(OpenAfterFall());
}

Routine AirdropController::OpenAfterFall() {
  co_await WaitSeconds{2};
  PlayAnim(0);
}

void AirdropController::PlayAnim(int animIndex) {
  // The running animation is stopped first, since two of them would write the same scale and
  // rotation.
  if (anim_) StopRoutine(anim_);
  anim_ = {};
  switch (animIndex) {
    case 0: anim_ = StartRoutine(Opening()); break;
    case 1: anim_ = StartRoutine(Sway()); break;
    case 2: anim_ = StartRoutine(Closing()); break;
    default: break;
  }
}

void AirdropController::ShowParachute(float scale) {
  Transform* chute = parachuteTransform.get();
  if (!chute) return;
  chute->SetLocalRotation(Quat(1, 0, 0, 0));
  chute->SetLocalPosition(parachuteInitPos);
  chute->SetLocalScale(Vec3(scale));
  chute->gameObject().SetActive(true);
}

Routine AirdropController::Opening() {
  idleAnimPlaying = false;
  ShowParachute(0);
  // From here the floating-body rule holds the fall to |g| metres per second.
  if (Rigidbody* body = rb.get()) body->SetUseGravity(false);
  Transform* chute = parachuteTransform.get();
  // Each frame covers a fraction of what is left to 1, so the loop stops past 0.9 and Sway sets
  // the full size. With frames of 0.02 s, f is 0.1 and the loop ends after 22 frames.
  while (chute && chute->localScale().x <= 0.9f) {
    const float f = std::clamp(5 * Time::deltaTime(), 0.0f, 1.0f);
    chute->SetLocalScale(Lerp(chute->localScale(), Vec3(1), f));
    co_await NextFrame{};
  }
  PlayAnim(1);
}

Routine AirdropController::Sway() {
  idleAnimPlaying = true;
  ShowParachute(1);
  float a = 0, b = 0, c = 0;
  while (Transform* chute = parachuteTransform.get()) {
    const float dt = Time::deltaTime();
    a += rotSpeed * dt;
    b += rotSpeed * dt;
    c += 2 * rotSpeed * dt;
    chute->SetLocalRotation(Euler(8 * std::sin(a), 10 * std::sin(b), 8 * std::sin(c)));
    co_await NextFrame{};
  }
}

Routine AirdropController::Closing() {
  idleAnimPlaying = false;
  ShowParachute(1);
  Transform* chute = parachuteTransform.get();
  while (chute && chute->localScale().x >= 0.1f) {
    const float dt = Time::deltaTime();
    chute->SetPosition(chute->position() + Axis::kUp * (100 * dt));
    chute->SetLocalScale(Lerp(chute->localScale(), Vec3(0), std::clamp(5 * dt, 0.0f, 1.0f)));
    co_await NextFrame{};
  }
  if (chute) chute->gameObject().SetActive(false);
}

void AirdropController::Update() {
  // Sway alone sets the flag, so a crate already below 10 while its chute opens closes it once the
  // sway begins.
  if (idleAnimPlaying && transform().position().y <= 10) PlayAnim(2);
}

BM_REGISTER_COMPONENT(AirdropController)

}  // namespace bm
