#pragma once
// Lets the sky's clock run: while `progressTime` is on, the hour of the sky
// (the SkyDome on this object or a parent, else the scene's) moves on by 24
// hours every `dayLengthInMinutes` of game time. The game's day is 48 minutes
// long: half an hour of the day passes in a minute of play.
#include "platform/core/ComponentRegistry.h"

namespace bm {

class SkyTime : public Component {
  BM_COMPONENT(SkyTime)
 public:
  bool progressTime = true;
  float dayLengthInMinutes = 48;

  template <class V>
  void VisitFields(V& v) {
    v("progressTime", progressTime);
    v("dayLengthInMinutes", dayLengthInMinutes, Range{0.01, 100000});
  }

  void Update() override;
};

}  // namespace bm
