#include "platform/ui/ScreenOverlay.h"

namespace bm {
BM_REGISTER_COMPONENT(ScreenOverlay)
}  // namespace bm
