#include "menu/RewardManager.h"

namespace bm {
BM_REGISTER_COMPONENT(RewardManager)
}  // namespace bm
