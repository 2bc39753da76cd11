#pragma once
// The sea state the wave sum evaluates: the ordered waves and two global settings.
#include <vector>

#include "ocean/Wave.h"

namespace bm {

struct WaveSet {
  std::vector<Wave> waves;
  float worldScale = 1;          // world x and z are divided by it (signed: negative mirrors)
  float speedMultiplier = 0.5f;  // scales every wave's phase speed
};

}  // namespace bm
