/*
 * Holds a clip's samples, either given at construction or rendered once on demand, with a separate
 * flag that tells whether they are ready.
 */
#include "platform/audio/AudioClip.h"

namespace bm {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      seconds_(sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f),
      samples_(std::move(samples)),
      done_(true) {
  // Uses up the once-flag; otherwise the first Samples() call would replace the given samples with
  // an empty list.
  std::call_once(once_, [] {});
}

AudioClip::AudioClip(std::string name, int sampleRate, float seconds, Renderer render)
    : name_(std::move(name)), sampleRate_(sampleRate), seconds_(seconds), render_(std::move(render)) {}

const std::vector<float>& AudioClip::Samples() const {
  std::call_once(once_, [this] {
    std::vector<float> s = render_ ? render_() : std::vector<float>{};
    render_ = nullptr;
    // Taken only after rendering, so rendered() never waits for the renderer.
    std::lock_guard lock(doneMutex_);
    samples_ = std::move(s);
    done_ = true;
  });
  return samples_;
}

bool AudioClip::rendered() const {
  std::lock_guard lock(doneMutex_);
  return done_;
}

}  // namespace bm
