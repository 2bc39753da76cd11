#include "missions/MissionManagerNew.h"

namespace bm {
BM_REGISTER_COMPONENT(MissionManagerNew)
}  // namespace bm
