#pragma once
// Where a new particle starts and which way it leaves, in the emitter's own axes.
#include "platform/math/Math.h"
#include "platform/render/ParticleModules.h"
#include "platform/render/ParticleRandom.h"

namespace bm {

struct ShapeSample {
  Vec3 position{0};
  Vec3 direction{0, 0, 1};  // unit length
};

ShapeSample SampleShape(const ParticleShapeModule& shape, ParticleRandom& random);

}  // namespace bm
