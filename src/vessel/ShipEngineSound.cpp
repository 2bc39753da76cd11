/*
 * Keeps one looping source in step with the ship's engine. Awake makes the source at zero volume,
 * Start gives it a clip, pitch and first volume before playing it, and Update then eases level and
 * power towards the ship's present state. Start and Update both end in ApplyVolume, which
 * multiplies level by the cached player settings and the picture's fade.
 */
#include "vessel/ShipEngineSound.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundsManager.h"
#include "persistence/PlayerPrefsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "vessel/ShipController.h"

namespace bm {

// With the default volumes, half power gives 0.18 + 0.37 x 0.5 = 0.365. At anchor the power share
// is ignored.
float ShipEngineSound::TargetLevel(const ShipEngineSound& s, bool anchored, float powerShare) {
  if (anchored) return s.anchoredVolume;
  return s.idleVolume + (s.fullVolume - s.idleVolume) * std::clamp(powerShare, 0.0f, 1.0f);
}

void ShipEngineSound::Awake() {
  source = gameObject().AddComponent<AudioSource>();
  source->SetLoop(true);
  source->SetVolume(0);
}

void ShipEngineSound::Start() {
  PlayerPrefsManager::onVolumeChange.Subscribe(this, [this] {
    settings_ = PlayerPrefsManager::EffectsVolume() * PlayerPrefsManager::SoundVolume();
  });
  settings_ = PlayerPrefsManager::EffectsVolume() * PlayerPrefsManager::SoundVolume();
  const ShipController* controller = GetComponent<ShipController>();
  level = TargetLevel(*this, !controller || !controller->ship || controller->ship->anchored, 0);
  source->SetClip(clip.clip);
  source->SetPitch(idlePitch);
  ApplyVolume();
  source->Play();
}

// The subscribed callback captures this object, so it must be removed before the object goes.
void ShipEngineSound::OnDestroy() { PlayerPrefsManager::onVolumeChange.Unsubscribe(this); }

void ShipEngineSound::Update() {
  const ShipController* controller = GetComponent<ShipController>();
  const Ship* ship = controller ? controller->ship.get() : nullptr;
  // Astern power is negative, so its size is what counts; a maximum of zero gives share 0 instead
  // of a division by zero.
  const float share = ship && ship->maxEnginePower > 0 ? std::fabs(ship->enginePower) / ship->maxEnginePower : 0;
  const bool anchored = !ship || ship->anchored;
  // Eased on real time: the engine is heard while the game is paused too.
  const float ease = 1 - std::exp(-response * Time::unscaledDeltaTime());
  // The exponential share makes the easing independent of frame rate: towards a steady target, two
  // half frames cover as much as one whole.
  level += (TargetLevel(*this, anchored, share) - level) * ease;
  power += ((anchored ? 0 : std::clamp(share, 0.0f, 1.0f)) - power) * ease;
  source->SetPitch(idlePitch + (fullPitch - idlePitch) * power);
  ApplyVolume();
}

void ShipEngineSound::ApplyVolume() {
  const SoundsManager* sounds = SoundsManager::instance.get();
  const float fade = sounds ? sounds->currentFadeValue : 1;
  source->SetVolume(level * settings_ * fade);
}

BM_REGISTER_COMPONENT(ShipEngineSound)

}  // namespace bm
