#pragma once
// A sound: mono samples at one rate, known by name. Its length is known when it is
// made; the samples may be produced later, on first use (a synthesised clip costs
// nothing until something needs to hear it, and headless runs never do).
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace bm {

class AudioClip {
 public:
  using Renderer = std::function<std::vector<float>()>;

  // Samples given now.
  AudioClip(std::string name, int sampleRate, std::vector<float> samples);
  // Samples produced by `render` on first use; `seconds` is their length.
  AudioClip(std::string name, int sampleRate, float seconds, Renderer render);

  const std::string& name() const { return name_; }
  int frequency() const { return sampleRate_; }
  float length() const { return seconds_; }
  // The samples, -1 to 1; produced on the first call (safe from any thread: a
  // second caller waits for the first).
  const std::vector<float>& Samples() const;
  bool rendered() const;

 private:
  std::string name_;
  int sampleRate_;
  float seconds_;
  mutable Renderer render_;
  mutable std::once_flag once_;
  mutable std::vector<float> samples_;
  mutable std::mutex doneMutex_;
  mutable bool done_ = false;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace bm
