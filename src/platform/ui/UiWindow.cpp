/*
 * Registers the window component, whose only data is its modal flag.
 */
#include "platform/ui/UiWindow.h"

namespace bm {
BM_REGISTER_COMPONENT(UiWindow)
}
