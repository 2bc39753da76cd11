#include "platform/audio/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <climits>
#include <cmath>
#include <map>
#include <utility>

#include "platform/core/Log.h"

namespace bm {
namespace {

// One device and its context; buffers are made once per clip and kept while the
// device lives.
class AlOutput {
 public:
  AlOutput(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}
  ~AlOutput() {
    alcMakeContextCurrent(context_);
    for (auto& [clip, entry] : buffers_) alDeleteBuffers(1, &entry.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }
  ALCdevice* device() const { return device_; }
  void MakeCurrent() const { alcMakeContextCurrent(context_); }

  ALuint Buffer(const AudioClipPtr& clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) return it->second.buffer;
    const std::vector<float>& samples = clip->Samples();
    std::vector<ALshort> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
      return static_cast<ALshort>(std::lround(std::clamp(s, -1.0f, 1.0f) * SHRT_MAX));
    });
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(ALshort)),
                 clip->frequency());
    buffers_.emplace(clip.get(), Entry{clip, buffer});
    return buffer;
  }

 private:
  struct Entry {
    AudioClipPtr clip;  // kept while its buffer is, so its address is not reused
    ALuint buffer;
  };
  ALCdevice* device_;
  ALCcontext* context_;
  std::map<const AudioClip*, Entry> buffers_;
};

// A source on the device. On the sound card a clip whose samples are still being
// made (on the clip worker) is attached once they are ready, and a Play asked for
// meanwhile starts then: the frame never waits for the synthesiser. The loopback
// device makes them at once, so tests hear exactly what they asked for.
class AlVoice : public Voice {
 public:
  AlVoice(AlOutput& output, bool waitForSamples) : output_(output), waitForSamples_(waitForSamples) {
    alGenSources(1, &source_);
    // Non-positional: the listener hears every channel at the centre.
    alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source_, AL_POSITION, 0, 0, 0);
    alSourcef(source_, AL_ROLLOFF_FACTOR, 0);
  }
  ~AlVoice() override {
    alSourceStop(source_);
    alDeleteSources(1, &source_);
  }
  void SetClip(AudioClipPtr clip) override {
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    playWhenReady_ = false;
    pending_ = nullptr;
    hasClip_ = false;
    if (!clip || clip->length() <= 0) return;
    if (waitForSamples_ || clip->rendered()) Attach(clip);
    else pending_ = std::move(clip);
  }
  void SetLoop(bool loop) override { alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE); }
  void SetGain(float gain) override { alSourcef(source_, AL_GAIN, std::max(gain, 0.0f)); }
  void SetPitch(float pitch) override { alSourcef(source_, AL_PITCH, std::clamp(std::fabs(pitch), 0.01f, 4.0f)); }
  void Play() override {
    if (pending_) playWhenReady_ = true;
    else if (hasClip_) alSourcePlay(source_);
  }
  void Pause() override {
    playWhenReady_ = false;
    alSourcePause(source_);
  }
  void Stop() override {
    playWhenReady_ = false;
    alSourceStop(source_);
  }
  bool IsPlaying() const override {
    if (playWhenReady_) return true;
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
  }
  float PlaybackTime() const override {
    ALfloat seconds = 0;
    alGetSourcef(source_, AL_SEC_OFFSET, &seconds);
    return seconds;
  }
  // Once a frame: a clip that has become ready is attached (and started if asked).
  void Poll() {
    if (!pending_ || !pending_->rendered()) return;
    AudioClipPtr clip = std::exchange(pending_, nullptr);
    Attach(clip);
    if (std::exchange(playWhenReady_, false)) alSourcePlay(source_);
  }

 private:
  void Attach(const AudioClipPtr& clip) {
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(output_.Buffer(clip)));
    hasClip_ = true;
  }

  AlOutput& output_;
  bool waitForSamples_;
  ALuint source_ = 0;
  bool hasClip_ = false;
  AudioClipPtr pending_;
  bool playWhenReady_ = false;
};

class DeviceBackend : public AudioBackend {
 public:
  explicit DeviceBackend(std::unique_ptr<AlOutput> output) : output_(std::move(output)) {}
  const char* name() const override { return "openal"; }
  std::unique_ptr<Voice> NewVoice() override {
    auto voice = std::make_unique<DeviceVoice>(*this);
    voices_.push_back(voice.get());
    return voice;
  }
  // The card keeps its own time; voices waiting for their samples are looked at.
  void Advance(float) override {
    for (DeviceVoice* v : voices_) v->Poll();
  }

 private:
  struct DeviceVoice : AlVoice {
    explicit DeviceVoice(DeviceBackend& owner) : AlVoice(*owner.output_, false), owner(owner) {}
    ~DeviceVoice() override { std::erase(owner.voices_, this); }
    DeviceBackend& owner;
  };
  std::unique_ptr<AlOutput> output_;
  std::vector<DeviceVoice*> voices_;
};

class LoopbackBackend : public LoopbackAudio {
 public:
  LoopbackBackend(std::unique_ptr<AlOutput> output, int rate, LPALCRENDERSAMPLESSOFT render)
      : output_(std::move(output)), rate_(rate), render_(render) {}
  const char* name() const override { return "loopback"; }
  std::unique_ptr<Voice> NewVoice() override { return std::make_unique<AlVoice>(*output_, true); }
  int sampleRate() const override { return rate_; }
  void Advance(float seconds) override {
    // Whole frames only; the remainder carries to the next call so time never drifts.
    owed_ += static_cast<double>(seconds) * rate_;
    const auto frames = static_cast<ALCsizei>(owed_);
    if (frames <= 0) return;
    owed_ -= frames;
    const std::size_t at = rendered_.size();
    rendered_.resize(at + 2 * static_cast<std::size_t>(frames));
    render_(output_->device(), rendered_.data() + at, frames);
  }
  std::vector<float> TakeRendered() override { return std::exchange(rendered_, {}); }

 private:
  std::unique_ptr<AlOutput> output_;
  int rate_;
  LPALCRENDERSAMPLESSOFT render_;
  double owed_ = 0;
  std::vector<float> rendered_;
};

std::unique_ptr<AlOutput> MakeContext(ALCdevice* device, const ALCint* attributes, std::string& error) {
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context || !alcMakeContextCurrent(context)) {
    error = "OpenAL could not make a context on the device";
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  return std::make_unique<AlOutput>(device, context);
}

// Runs `call` with standard error sent to a scratch file, and returns what was
// written there. Only for the start-up probe of the card, before other threads log.
template <class F>
std::string WithStderrCaptured(F&& call) {
  std::fflush(stderr);
  std::FILE* scratch = std::tmpfile();
  const int saved = scratch ? dup(STDERR_FILENO) : -1;
  if (saved < 0) {
    if (scratch) std::fclose(scratch);
    call();
    return {};
  }
  dup2(fileno(scratch), STDERR_FILENO);
  call();
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  std::string text;
  std::rewind(scratch);
  char chunk[512];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, scratch)) > 0;) text.append(chunk, n);
  std::fclose(scratch);
  return text;
}

std::string LastLine(const std::string& text) {
  std::size_t end = text.find_last_not_of("\n ");
  if (end == std::string::npos) return {};
  std::size_t begin = text.rfind('\n', end);
  begin = begin == std::string::npos ? 0 : begin + 1;
  return text.substr(begin, end - begin + 1);
}

}  // namespace

std::unique_ptr<AudioBackend> OpenAudioDevice(std::string& error) {
  // The sound libraries underneath report a missing card on standard error, line
  // after line; the game says it once in its own words instead.
  ALCdevice* device = nullptr;
  std::string said = WithStderrCaptured([&] { device = alcOpenDevice(nullptr); });
  if (!device) {
    error = "no sound device could be opened";
    if (std::string reason = LastLine(said); !reason.empty()) error += " (" + reason + ")";
    return nullptr;
  }
  auto output = MakeContext(device, nullptr, error);
  if (!output) return nullptr;
  return std::make_unique<DeviceBackend>(std::move(output));
}

std::unique_ptr<LoopbackAudio> LoopbackAudio::Open(int sampleRate, std::string& error) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    error = "OpenAL has no loopback device (ALC_SOFT_loopback)";
    return nullptr;
  }
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!open || !render) {
    error = "OpenAL's loopback functions are missing";
    return nullptr;
  }
  ALCdevice* device = open(nullptr);
  if (!device) {
    error = "OpenAL could not open a loopback device";
    return nullptr;
  }
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                               ALC_FREQUENCY, sampleRate, 0};
  auto output = MakeContext(device, attributes, error);
  if (!output) return nullptr;
  return std::make_unique<LoopbackBackend>(std::move(output), sampleRate, render);
}

}  // namespace bm
