#pragma once
// Frame-time figures of a windowed run for --stats: how long each frame's
// work took (game code and drawing, up to the rasteriser's last pixel, without
// the wait for the target frame rate), the frame rate that work allows, and what
// the renderer drew and how long each pass took on average. Timing the passes
// makes the game wait for the rasteriser after each one, which costs time of
// its own, so only every kTimedEvery-th frame is timed by pass, and the frame
// times come from the others.
#include <string>
#include <vector>

#include "platform/render/FrameReport.h"

namespace bm {

class FrameStats {
 public:
  // The first frames load the scene and build shaders; they are left out.
  static constexpr int kWarmUpFrames = 10;
  static constexpr int kTimedEvery = 8;

  // Whether the coming frame should time its passes.
  bool TimeNextFrame() const { return (seen_ + 1) % kTimedEvery == 0; }
  void Add(double workMs, double wallMs, const FrameReport& report, bool timed);
  int frames() const { return static_cast<int>(work_.size()); }
  std::string Report(int width, int height) const;

 private:
  int seen_ = 0;
  std::vector<double> work_, wall_;
  double triangles_ = 0, seaTriangles_ = 0, drawCalls_ = 0;
  std::size_t maxTriangles_ = 0;
  int sceneWidth_ = 0, sceneHeight_ = 0;  // the last frame's
  FrameReport::PassTimes passes_{};
  int timedFrames_ = 0;
};

}  // namespace bm
