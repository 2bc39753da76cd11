#include "platform/ui/Canvas.h"

#include "platform/ui/Ui.h"

namespace bm {

// The interface's system hooks itself into the input once a canvas exists.
void Canvas::Awake() { Ui::AddCanvas(*this); }

BM_REGISTER_COMPONENT(Canvas)

}  // namespace bm
