// The named pictures and the jobs that make them, a few each drawn frame.
#include "platform/render/Pictures.h"

#include <chrono>

#include "platform/core/Engine.h"
#include "platform/render/PictureStudio.h"
#include "platform/render/RenderSystem.h"

namespace bm {

Pictures::Pictures() = default;
Pictures::~Pictures() = default;

void Pictures::Ask(const std::string& name, PictureJob job) {
  // A name whose job failed is in neither list, so it can be asked for again.
  if (pictures_.contains(name) || !job) return;
  for (const Job& j : jobs_)
    if (j.name == name) return;
  jobs_.push_back({name, std::move(job)});
}

void Pictures::Put(const std::string& name, Pixels pixels) {
  Picture& p = pictures_[name];
  p.pixels = std::move(pixels);
  // One counter serves all names, so no two Puts share a version. Replacing keeps the map entry in
  // place, so a pointer from Find sees the new pixels.
  p.version = ++versions_;
}

const Picture* Pictures::Find(std::string_view name) const {
  auto it = pictures_.find(name);
  return it == pictures_.end() ? nullptr : &it->second;
}

int Pictures::drawn() const { return drawnBefore_ + (studio_ ? studio_->drawn() : 0); }

void Pictures::Render() {
  RenderSystem* render = engine_->FindSystem<RenderSystem>();
  Renderer* renderer = render && render->attached() ? render->renderer() : nullptr;
  if (!renderer) return;
  // The frame is counted before the queue is looked at, so frames without jobs count towards
  // kFirstFrame too.
  if (++drawnFrames_ < kFirstFrame || jobs_.empty()) return;
  if (!studio_ || studioRenderer_ != renderer) {
    // A studio is tied to its renderer and goes with it; its count is saved first so drawn() does
    // not fall back.
    drawnBefore_ += studio_ ? studio_->drawn() : 0;
    studio_ = std::make_unique<PictureStudio>(*renderer);
    studioRenderer_ = renderer;
  }
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  do {
    Job job = std::move(jobs_.front());
    // Off the queue before it runs, so a job may itself call Ask.
    jobs_.pop_front();
    std::optional<Pixels> made = job.make(*studio_);
    if (made && made->width > 0 && made->height > 0) Put(job.name, std::move(*made));
  } while (!jobs_.empty() &&
           std::chrono::duration<double, std::milli>(Clock::now() - start).count() < kFrameBudgetMs);
}

}  // namespace bm
