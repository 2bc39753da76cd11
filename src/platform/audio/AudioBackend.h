#pragma once
// Where sources play: the sound card (OpenAL), nowhere (the null output, which
// still runs the clock of every voice), or a rendered buffer (OpenAL's loopback
// device, for tests that listen to what was played).
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace bm {

// One playing slot. Setting a clip stops the voice; Play starts the clip from its
// beginning; a non-looping clip stops by itself at its end.
class Voice {
 public:
  virtual ~Voice() = default;
  virtual void SetClip(AudioClipPtr clip) = 0;
  virtual void SetLoop(bool loop) = 0;
  virtual void SetGain(float gain) = 0;
  virtual void SetPitch(float pitch) = 0;
  virtual void Play() = 0;
  virtual void Pause() = 0;
  virtual void Stop() = 0;
  virtual bool IsPlaying() const = 0;
  // Seconds into the clip.
  virtual float PlaybackTime() const = 0;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  virtual std::unique_ptr<Voice> NewVoice() = 0;
  // Moves playback on by `seconds` of real time where the backend keeps the clock.
  virtual void Advance(float seconds) = 0;
};

// Plays nothing and keeps time: each voice's position moves by frame time (times
// its pitch), so a one-shot clip stops at its length as it would on a card.
std::unique_ptr<AudioBackend> MakeNullAudioBackend();

}  // namespace bm
