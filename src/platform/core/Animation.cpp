/*
 * Plays keyed poses onto the object's transform. Play rewinds and poses at once; Update then
 * advances the time, wraps or stops it, and hands the clip to Apply, which samples it and writes
 * the result. The current clip is kept by name and looked up on each use.
 */
#include "platform/core/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace bm {

void AnimationClip::Sample(float t, Vec3& position, Quat& rotation) const {
  // Without keys the outputs stay untouched, so Apply writes back the pose the object already had.
  if (keys.empty()) return;
  if (t <= keys.front().time) {
    position = keys.front().position;
    rotation = Euler(keys.front().rotation);
    return;
  }
  auto next = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float time, const AnimationKey& k) { return time < k.time; });
  if (next == keys.end()) {
    position = keys.back().position;
    rotation = Euler(keys.back().rotation);
    return;
  }
  const AnimationKey& a = *(next - 1);
  const AnimationKey& b = *next;
  const float span = b.time - a.time;
  const float f = span > 0 ? (t - a.time) / span : 1.0f;
  position = Lerp(a.position, b.position, f);
  rotation = Slerp(Euler(a.rotation), Euler(b.rotation), f);
}

AnimationClip* Animation::GetClip(std::string_view name) {
  // The first of equal names wins. The pointer goes into `clips` and is lost when that vector
  // reallocates.
  for (auto& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

bool Animation::SetClip(std::string_view name) {
  if (!GetClip(name)) {
    LogWarning("animation on \"", gameObject().name, "\" has no clip \"", name, "\"");
    return false;
  }
  clip = std::string(name);
  return true;
}

bool Animation::Play() {
  const AnimationClip* c = GetClip(clip);
  if (!c) return false;
  time_ = 0;
  playing_ = true;
  Apply(*c);
  return true;
}

bool Animation::Play(std::string_view name) { return SetClip(name) && Play(); }

void Animation::Start() {
  // A clip already started by other code is not rewound.
  if (playAutomatically && !playing_) Play();
}

void Animation::Update() {
  if (!playing_) return;
  const AnimationClip* c = GetClip(clip);
  if (!c) {
    playing_ = false;
    return;
  }
  time_ += Time::deltaTime() * c->speed;
  const float length = c->length();
  if (time_ < 0) {  // played backwards past the start
    time_ = 0;
    playing_ = false;
  } else if (time_ >= length) {
    // With length 10, a time of 10.3 becomes 0.3. A clip of length 0 stops instead, as fmod by
    // zero gives NaN.
    if (c->loop && length > 0) time_ = std::fmod(time_, length);
    else {
      time_ = length;
      playing_ = false;
    }
  }
  Apply(*c);
}

void Animation::Apply(const AnimationClip& c) {
  Vec3 position = transform().localPosition();
  Quat rotation = transform().localRotation();
  c.Sample(time_, position, rotation);
  transform().SetLocalPosition(position);
  transform().SetLocalRotation(rotation);
}

BM_REGISTER_COMPONENT(Animation)

}  // namespace bm
