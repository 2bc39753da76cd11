#pragma once
// Time compression for long passages: the game runs 1x, 2x, 4x or 8x, the physics
// still at its fixed step (more steps per frame); the engine simulates a
// compressed frame as that many frames of 1x, so a passage ends as it would at 1x. The HUD drops back to 1x whenever
// the player should be watching: paused, a fade, a collision, a mission window,
// a waypoint close ahead.
#include <array>
#include <string>

namespace bm {

class TimeCompression {
 public:
  static constexpr std::array<int, 4> kScales = {1, 2, 4, 8};

  int scale() const { return kScales[static_cast<size_t>(index_)]; }
  int index() const { return index_; }
  bool compressed() const { return index_ > 0; }

  // One step up or down; false when already at the end.
  bool Faster();
  bool Slower();
  // The next rate, wrapping from 8x back to 1x (the HUD's single button).
  void Cycle() { index_ = (index_ + 1) % static_cast<int>(kScales.size()); }
  void Reset() { index_ = 0; }

  // The fixed steps a frame may take at this rate: enough for a 30 fps frame, so
  // compression does not silently slow the game below the rate shown.
  int MaxStepsPerFrame(int normalCap) const { return normalCap * scale(); }

  // "Time x4" as the HUD shows it.
  std::string Caption() const { return "Time x" + std::to_string(scale()); }

 private:
  int index_ = 0;
};

}  // namespace bm
