#pragma once
// The engine's audio output. Every engine starts on the null output (headless runs
// and tests hear nothing but keep the clocks of their sources running); the window
// opens the sound card, and a machine without one stays on the null output with
// one line in the log. Tests that listen use the loopback output.
//
// Choose the output before any source plays: sources made earlier keep the voice
// of the output they were made on.
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/core/EngineSystem.h"

namespace bm {

class LoopbackAudio;

class AudioSystem : public EngineSystem {
 public:
  AudioSystem();
  ~AudioSystem() override;

  // The sound card; false (and the null output kept) when there is none.
  bool OpenDevice();
  // The loopback output at that rate; false when OpenAL cannot make one.
  bool OpenLoopback(int sampleRate);

  AudioBackend& backend() { return *backend_; }
  const char* outputName() const { return backend_->name(); }
  // The loopback output while it is in use, else null.
  LoopbackAudio* loopback() const { return loopback_; }

  // Frame step 9: playback moves on by the frame's real time.
  void EndFrame() override;

 private:
  std::unique_ptr<AudioBackend> backend_;
  LoopbackAudio* loopback_ = nullptr;
};

}  // namespace bm
