#pragma once
// The engine of the player's ship as heard aboard: a loop whose pitch and level
// follow the engine's power (its share of full power, ahead or astern), idling
// softly with the thrust off and near silent at anchor. It plays at the player's
// effects and sound volumes and fades with the picture like the ambience.
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"

namespace bm {

class ShipController;

class ShipEngineSound : public Component {
  BM_COMPONENT(ShipEngineSound)
 public:
  AudioClipRef clip;          // the engine loop
  float anchoredVolume = 0.04f;  // 0..1 of the effects volume
  float idleVolume = 0.18f;      // under way with the thrust off
  float fullVolume = 0.55f;      // at full power
  float idlePitch = 0.8f;        // playback rate at no power
  float fullPitch = 1.25f;       // at full power
  float response = 1.5f;         // 1/s: how quickly the sound follows the engine

  template <class V>
  void VisitFields(V& v) {
    v("clip", clip);
    v("anchoredVolume", anchoredVolume, Range{0, 1, OutOfRange::Clamp});
    v("idleVolume", idleVolume, Range{0, 1, OutOfRange::Clamp});
    v("fullVolume", fullVolume, Range{0, 1, OutOfRange::Clamp});
    v("idlePitch", idlePitch, Range{0.05, 4});
    v("fullPitch", fullPitch, Range{0.05, 4});
    v("response", response, Range{0, 100});
  }

  Ref<AudioSource> source;  // made when created
  float level = 0;          // engine loudness 0..1 before the player's volumes
  float power = 0;          // share of full power, 0..1

  // The level and power for the ship's state now (pure: the rule the loop follows).
  static float TargetLevel(const ShipEngineSound& s, bool anchored, float powerShare);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ApplyVolume();
  float settings_ = 1;  // effects × sound volume, read when they change
};

}  // namespace bm
