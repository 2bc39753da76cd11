/*
 * Registers the ocean renderer as a component; it defines nothing else.
 */
#include "platform/render/OceanRenderer.h"

namespace bm {

BM_REGISTER_COMPONENT(OceanRenderer)

}  // namespace bm
