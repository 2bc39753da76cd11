/*
 * Gathers figures frame by frame and turns them into the text report. Add drops a frame as
 * warm-up, counts it for pass times only, or counts it for work, wall time, triangles and draw
 * calls. The two counted groups never mix, so Report divides each sum by its own count:
 * timedFrames_ for the passes, frames() for the rest.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <numeric>

#include "platform/core/Log.h"

namespace bm {
namespace {

// Nearest rank, without interpolation; p runs from 0 to 1. With 20 values and p 0.95 the index is
// 0.95 * 19 + 0.5 = 18.55, cut to 18, the second largest. Takes a copy because it sorts.
double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5)];
}

double Mean(const std::vector<double>& v) {
  return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

}  // namespace

void FrameStats::Add(double workMs, double wallMs, const FrameReport& report, bool timed) {
  // Counts before testing, so frames 1 to 10 are dropped and frame 11 is the first kept.
  if (++seen_ <= kWarmUpFrames) return;
  sceneWidth_ = report.sceneWidth;
  sceneHeight_ = report.sceneHeight;
  if (timed) {
    ++timedFrames_;
    for (std::size_t i = 0; i < passes_.size(); ++i) passes_[i] += report.passMs[i];
    return;
  }
  work_.push_back(workMs);
  wall_.push_back(wallMs);
  triangles_ += static_cast<double>(report.triangles);
  seaTriangles_ += static_cast<double>(report.seaTriangles);
  drawCalls_ += static_cast<double>(report.drawCalls);
  maxTriangles_ = std::max(maxTriangles_, report.triangles);
}

std::string FrameStats::Report(int width, int height) const {
  const int n = frames();
  // Also keeps the averages below from dividing by zero.
  if (n == 0) return Str("stats: fewer than ", kWarmUpFrames + 1, " frames; nothing to report\n");
  const double mean = Mean(work_);
  std::string out = Str("stats: ", n, " untimed frames at ", width, "x", height, " (after ", kWarmUpFrames,
                        " warm-up frames)\n");
  out += Str("  scene drawn at ", sceneWidth_, "x", sceneHeight_,
             sceneWidth_ == width && sceneHeight_ == height ? " (the window's size)\n" : ", scaled up to the window\n");
  out += Str("  frame work ms: mean ", mean, ", median ", Percentile(work_, 0.5), ", 95% ", Percentile(work_, 0.95),
             ", max ", Percentile(work_, 1.0), "  -> ", mean > 0 ? 1000.0 / mean : 0.0, " fps possible\n");
  const double wall = Mean(wall_);
  out += Str("  frame wall ms (with the wait for the target frame rate): mean ", wall, "  -> ",
             wall > 0 ? 1000.0 / wall : 0.0, " fps shown\n");
  out += Str("  triangles per frame: mean ", triangles_ / n, " (sea ", seaTriangles_ / n, "), max ", maxTriangles_,
             "; draw calls ", drawCalls_ / n, "\n");
  out += Str("  pass ms (mean of ", timedFrames_, " timed frames, each pass waited for):");
  for (std::size_t i = 0; i < passes_.size(); ++i)
    out += Str(" ", kRenderPassNames[i], " ", timedFrames_ ? passes_[i] / timedFrames_ : 0.0, ";");
  out += "\n";
  return out;
}

}  // namespace bm
