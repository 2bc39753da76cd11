#include "world/WorldShape.h"

namespace bm {
BM_REGISTER_COMPONENT(WorldShape)
}  // namespace bm
