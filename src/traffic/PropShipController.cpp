#include "traffic/PropShipController.h"

namespace bm {
BM_REGISTER_COMPONENT(PropShipController)
}  // namespace bm
