/*
 * Runs the installed builder on creation; without one, nothing is built.
 */
#include "world/WorldShape.h"

namespace bm {
void WorldShape::Awake() {
  if (buildModel) buildModel(*this);
}

BM_REGISTER_COMPONENT(WorldShape)
}  // namespace bm
