/*
 * Keeps a source's settings and passes them to a backend voice that is made only when something
 * first plays. Until then the setters just store values; afterwards they also forward them.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace bm {

Voice& AudioSource::voice() {
  if (!voice_) {
    voice_ = gameObject().engine().System<AudioSystem>().backend().NewVoice();
    // Brings the new voice up to date with everything set before it existed.
    voice_->SetClip(clip_.clip);
    voice_->SetLoop(loop_);
    voice_->SetGain(volume_);
    voice_->SetPitch(pitch_);
  }
  return *voice_;
}

void AudioSource::SetClip(AudioClipPtr clip) {
  // Braced initialisers run left to right, so the name is read before the pointer is moved away.
  clip_ = AudioClipRef{clip ? clip->name() : std::string{}, std::move(clip)};
  if (voice_) voice_->SetClip(clip_.clip);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (voice_) voice_->SetLoop(loop);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (voice_) voice_->SetGain(volume_);
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = pitch;
  if (voice_) voice_->SetPitch(pitch);
}

void AudioSource::Play() { voice().Play(); }
void AudioSource::Pause() {
  if (voice_) voice_->Pause();
}
void AudioSource::Stop() {
  if (voice_) voice_->Stop();
}

// Authored sources start on their first frame, so a template's fields are all in
// place before the first sound.
void AudioSource::Start() {
  if (playOnAwake_ && clip_.clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

// Releases the voice; a later Play would make a new one.
void AudioSource::OnDestroy() { voice_.reset(); }

BM_REGISTER_COMPONENT(AudioSource)

}  // namespace bm
