#include "platform/audio/AudioSystem.h"

#include "platform/audio/ClipLibrary.h"
#include "platform/audio/OpenAlBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace bm {

AudioSystem::AudioSystem() : backend_(MakeNullAudioBackend()) {}
AudioSystem::~AudioSystem() = default;

bool AudioSystem::OpenDevice() {
  std::string error;
  auto device = OpenAudioDevice(error);
  if (!device) {
    LogInfo("sound: ", error, "; the game runs silent");
    return false;
  }
  backend_ = std::move(device);
  loopback_ = nullptr;
  // The clips are made on a worker from now on, music first, so that the first
  // sound of each costs the frame nothing.
  ClipLibrary::RenderAheadInBackground();
  return true;
}

bool AudioSystem::OpenLoopback(int sampleRate) {
  std::string error;
  auto loop = LoopbackAudio::Open(sampleRate, error);
  if (!loop) {
    LogWarning("sound: ", error);
    return false;
  }
  loopback_ = loop.get();
  backend_ = std::move(loop);
  return true;
}

void AudioSystem::EndFrame() { backend_->Advance(engine_->unscaledDeltaTime()); }

}  // namespace bm
