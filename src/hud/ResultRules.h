#pragma once
// The rules of the result screens, alone: when a completed mission unlocks the
// next, and the pop-in of the stars and titles.
#include "platform/math/Math.h"

namespace bm {

inline constexpr int kMissionCount = 20;

// Completing the most advanced unlocked mission unlocks the next, up to the last;
// replaying an earlier one unlocks nothing.
inline bool UnlocksNextMission(int unlockedMission, int selectedMission) {
  return unlockedMission == selectedMission + 1 && unlockedMission < kMissionCount;
}

// An element that pops in: shown at scale 5, shrinking by a fixed step per frame
// (not per second) to land exactly on 1.
struct PopIn {
  Vec3 scale{5};
  bool visible = false;

  void Reset() {
    scale = Vec3(5);
    visible = false;
  }
  bool arrived() const { return scale.x == 1; }
  void Step(float animSpeed) { scale = MoveTowards(scale, Vec3(1), animSpeed); }
};

class RectTransform;
// Puts a pop-in on its drawn element: shown or not, at its scale.
void ShowPopIn(const PopIn& p, RectTransform* rect);

}  // namespace bm
