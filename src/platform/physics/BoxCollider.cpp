#include "platform/physics/BoxCollider.h"

#include "platform/core/ComponentRegistry.h"

namespace bm {

BM_REGISTER_COMPONENT(BoxCollider)

}  // namespace bm
