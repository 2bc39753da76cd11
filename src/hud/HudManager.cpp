#include "hud/HudManager.h"

namespace bm {
BM_REGISTER_COMPONENT(HudManager)
}  // namespace bm
