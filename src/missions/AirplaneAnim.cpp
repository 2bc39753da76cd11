/*
 * Turns the listed propellers a little each frame and recomputes the engine volume when the
 * preferences report a change.
 */
#include "missions/AirplaneAnim.h"

#include "persistence/PlayerPrefsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace bm {

void AirplaneAnim::Start() {
  PlayerPrefsManager::onVolumeChange.Subscribe(this, [this] { UpdateVolume(); });
}

// The subscribed lambda holds this object's pointer, so it must be gone before the object is.
void AirplaneAnim::OnDestroy() { PlayerPrefsManager::onVolumeChange.Unsubscribe(this); }

void AirplaneAnim::UpdateVolume() {
  engineVolume = PlayerPrefsManager::EffectsVolume() * PlayerPrefsManager::SoundVolume();
}

void AirplaneAnim::Update() {
  const float step = propellerSpeed * Time::deltaTime();
  for (const Ref<Transform>& p : listPropeller)
    if (Transform* t = p.get()) t->SetLocalRotation(t->localRotation() * Euler(0, step, 0));
}

BM_REGISTER_COMPONENT(AirplaneAnim)

}  // namespace bm
