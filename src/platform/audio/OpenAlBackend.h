#pragma once
// OpenAL Soft outputs: the sound card, or the loopback device that renders the mix
// into memory on request (tests listen to it).
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace bm {

// The default sound card; null, with the reason in `error`, when there is none.
std::unique_ptr<AudioBackend> OpenAudioDevice(std::string& error);

// A loopback device mixing to interleaved stereo floats at `sampleRate`. Advance
// renders that much time into the buffer `rendered()`.
class LoopbackAudio : public AudioBackend {
 public:
  static std::unique_ptr<LoopbackAudio> Open(int sampleRate, std::string& error);
  virtual int sampleRate() const = 0;
  // Everything rendered since the last Take, interleaved left/right.
  virtual std::vector<float> TakeRendered() = 0;
};

}  // namespace bm
