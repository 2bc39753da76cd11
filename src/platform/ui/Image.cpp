/*
 * Registers Image as a component, so scene data can name it.
 */
#include "platform/ui/Image.h"

namespace bm {
BM_REGISTER_COMPONENT(Image)
}
