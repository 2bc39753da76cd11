/*
 * Simulates playback without sound: the backend lists its live voices and moves each one on by the
 * time passed to Advance. Voices add themselves to that list when made and remove themselves when
 * destroyed, so the backend must outlive them.
 */
#include <cmath>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace bm {
namespace {

class NullBackend;

class NullVoice : public Voice {
 public:
  explicit NullVoice(NullBackend& owner);
  ~NullVoice() override;
  void SetClip(AudioClipPtr clip) override {
    Stop();
    clip_ = std::move(clip);
  }
  void SetLoop(bool loop) override { loop_ = loop; }
  void SetGain(float) override {}
  void SetPitch(float pitch) override { pitch_ = pitch; }
  void Play() override {
    position_ = 0;
    // With SetClip stopping first, this means a playing voice has a clip longer than zero, which
    // Advance relies on for its length and its fmod.
    playing_ = clip_ && clip_->length() > 0;
  }
  void Pause() override { playing_ = false; }
  void Stop() override {
    playing_ = false;
    position_ = 0;
  }
  bool IsPlaying() const override { return playing_; }
  float PlaybackTime() const override { return position_; }

  void Advance(float seconds) {
    if (!playing_) return;
    position_ += seconds * std::fabs(pitch_);
    const float length = clip_->length();
    if (position_ < length) return;
    if (loop_) {
      // Keeps the overshoot so loops stay in time: at 2.2 s in a 2 s clip, playback goes on from
      // 0.2 s.
      position_ = std::fmod(position_, length);
    } else {
      playing_ = false;
      position_ = 0;
    }
  }

 private:
  NullBackend& owner_;
  AudioClipPtr clip_;
  bool loop_ = false, playing_ = false;
  float pitch_ = 1, position_ = 0;
};

class NullBackend : public AudioBackend {
 public:
  const char* name() const override { return "null"; }
  std::unique_ptr<Voice> NewVoice() override { return std::make_unique<NullVoice>(*this); }
  void Advance(float seconds) override {
    for (NullVoice* v : voices) v->Advance(seconds);
  }
  std::vector<NullVoice*> voices;
};

NullVoice::NullVoice(NullBackend& owner) : owner_(owner) { owner_.voices.push_back(this); }
NullVoice::~NullVoice() { std::erase(owner_.voices, this); }

}  // namespace

std::unique_ptr<AudioBackend> MakeNullAudioBackend() { return std::make_unique<NullBackend>(); }

}  // namespace bm
