#pragma once
// One Gerstner wave component of the sea.
#include "platform/math/Math.h"

namespace bm {

// Built as Wave{dir, steepness, waveLength, waveUpSize}. A default wave has no
// length and so contributes nothing to the sea.
struct Wave {
  Vec2 dir{0, 0};          // travel direction: x along world x, y along world z; any length
  float steepness = 0.5f;  // displacement amplitude is steepness / k
  float waveLength = 0;    // world metres divided by |worldScale|; must be > 0 to count
  float waveUpSize = 0;    // gain on the horizontal displacement
};

}  // namespace bm
