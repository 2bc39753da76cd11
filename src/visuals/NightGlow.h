#pragma once
// Lit windows of the harbour: the renderer on this object glows
// ("_EmissionStrength") from dusk to dawn, by the sun's height in the sky.
#include "platform/core/ComponentRegistry.h"

namespace bm {

class NightGlow : public Component {
  BM_COMPONENT(NightGlow)
 public:
  void LateUpdate() override;

  // 0 by day, 1 once the sun is 6 degrees below the horizon.
  static float Strength(float sunElevationSine);
};

}  // namespace bm
