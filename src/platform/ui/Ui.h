#pragma once
// The interface as the rest of the game sees it.
//
// Every frame, right after input is read (frame step 1), the interface lays out
// every canvas for the screen's size, advances fades, and routes touches: a touch
// that begins on an element that takes touches (a Graphic with raycastTarget, the
// top one wins) belongs to the interface until it ends; its nearest handler
// (Button, Toggle, Slider, ScrollView) gets press, drag and release. Such touches
// never reach the camera: game code that reads touches for itself asks
// Ui::IsTouchOnUi first.
//
// Windowed runs tell the interface the drawable size each frame; headless runs and
// tests lay out at 1280 x 720 unless told otherwise.
#include <vector>

#include "platform/math/Math.h"

namespace bm {

class RectTransform;
class Canvas;

namespace Ui {

inline constexpr Vec2 kDefaultScreen{1280, 720};

// Hooks the interface into the current engine's frame.
void Attach();
// Canvases call this when they are created.
void AddCanvas(Canvas& canvas);
void SetScreenSize(Vec2 pixels);
Vec2 ScreenSize();

// Lays everything out now for the current screen size (done each frame; drawing
// and tests call it after changing things).
void LayOut();

// The touch with this finger id (-1 the mouse) began on the interface and is not over yet.
bool IsTouchOnUi(int fingerId);
// Whether any touch this frame belongs to the interface.
bool AnyTouchOnUi();
// The pointer is over an element that takes touches.
bool IsPointerOverUi();
// A scroll view took the wheel this frame.
bool WheelTaken();

// The top element under a screen point that takes touches, or null.
RectTransform* HitTest(Vec2 screen);

// Every element, laid out now, in drawing order (canvases by sort order, then
// hierarchy); valid until objects are next destroyed.
const std::vector<RectTransform*>& DrawList();

}  // namespace Ui
}  // namespace bm
