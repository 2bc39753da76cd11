#include "platform/render/LensFlare.h"

namespace bm {

BM_REGISTER_COMPONENT(LensFlare)

}  // namespace bm
