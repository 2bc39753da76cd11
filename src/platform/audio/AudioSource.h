#pragma once
// A sound player on a scene object: a clip, looping or not, at a volume and
// pitch, with play, pause and stop and a playing flag. The flag turns false when a
// clip that does not loop reaches its end, on every output (the null output keeps
// the time too). Sounds are heard at the listener as they are, without position.
//
// Authored: "clip" (a clip name, see ClipLibrary), "loop", "volume", "pitch",
// "playOnAwake".
#include "platform/audio/AudioBackend.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/ComponentRegistry.h"

namespace bm {

class AudioSource : public Component {
  BM_COMPONENT(AudioSource)
 public:
  template <class V>
  void VisitFields(V& v) {
    v("clip", clip_);
    v("loop", loop_);
    v("volume", volume_, Range{0, 1, OutOfRange::Clamp});      // 0..1
    v("pitch", pitch_, Range{0.01, 10});        // playback rate, 1 = as recorded
    v("playOnAwake", playOnAwake_);
  }

  AudioClipPtr clip() const { return clip_.clip; }
  // A new clip stops what was playing.
  void SetClip(AudioClipPtr clip);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0..1
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);

  // From the clip's start (also after a pause); nothing without a clip.
  void Play();
  void Pause();
  void Stop();
  bool isPlaying() const { return voice_ && voice_->IsPlaying(); }
  // Seconds into the clip.
  float time() const { return voice_ ? voice_->PlaybackTime() : 0.0f; }

  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Voice& voice();

  AudioClipRef clip_;
  bool loop_ = false;
  float volume_ = 1;
  float pitch_ = 1;
  bool playOnAwake_ = false;
  std::unique_ptr<Voice> voice_;
};

}  // namespace bm
