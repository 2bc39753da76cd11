#include "audio/SoundsManager.h"

namespace bm {
BM_REGISTER_COMPONENT(SoundsManager)
}  // namespace bm
