#pragma once
// The weather and the hour of the day. Only the hour exists yet (kept here
// until the sky renderer holds it); presets, sky and precipitation are filled in
// later.
#include "platform/core/ComponentRegistry.h"

namespace bm {

class WeatherSystem : public Component {
  BM_COMPONENT(WeatherSystem)
 public:
  static inline Ref<WeatherSystem> instance;

  void Awake() override { instance = this; }
  // The hour of the day, 0 to 24. The clock does not run yet, whatever `cycle` says.
  void SetTime(float time, bool /*cycle*/) { hour_ = time; }
  float GetTime() const { return hour_; }

 private:
  float hour_ = 12;
};

}  // namespace bm
