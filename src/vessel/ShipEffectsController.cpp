#include "vessel/ShipEffectsController.h"

namespace bm {
BM_REGISTER_COMPONENT(ShipEffectsController)
}  // namespace bm
