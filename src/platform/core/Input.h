#pragma once
// Touches, pointer, keys and wheel, as they stood in the current frame.
//
// Screen positions are in pixels with the origin at the bottom-left corner and y
// pointing up, so a drag upwards has a positive y movement. The mouse acts as one
// touch (finger id -1) whenever no real finger is on the screen.
//
// Input is read at the start of each frame (frame step 1) from the engine's input
// source (the window's, in a windowed run). Tests queue frames with Inject: each
// queued frame is the whole input state of one frame, used before the source.
#include <array>
#include <bitset>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"

namespace bm {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position{0};       // pixels
  Vec2 deltaPosition{0};  // pixels moved since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode : int {
  Escape,  // also the back key of a phone
  Return,
  Space,
  Tab,
  Backspace,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  Plus,
  Minus,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10,
  PageUp, PageDown, Home, End, Comma, Period,
  Count
};
inline constexpr int kKeyCount = static_cast<int>(KeyCode::Count);

// Pointer buttons: 0 primary, 1 secondary, 2 middle.
inline constexpr int kMouseButtonCount = 3;

// A gamepad's buttons and axes, in the order of SDL's game controller.
enum class PadButton : int {
  A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DPadUp, DPadDown, DPadLeft, DPadRight, Count
};
inline constexpr int kPadButtonCount = static_cast<int>(PadButton::Count);
// Sticks from -1 to 1 (y positive down, as the pad reports it); triggers from 0 to 1.
enum class PadAxis : int { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };
inline constexpr int kPadAxisCount = static_cast<int>(PadAxis::Count);

// Everything one frame of input holds, as a source reports it. Presses and releases
// are found by comparing with the previous frame, so a source reports a key or
// button as held for at least the frame in which it went down.
struct InputFrame {
  std::vector<Touch> touches;  // real fingers, with their phases
  std::array<bool, kMouseButtonCount> mouseButtons{};
  Vec2 mousePosition{0};
  Vec2 mouseDelta{0};  // pixels moved since the previous frame
  std::bitset<kKeyCount> keys;
  float wheel = 0;  // scroll steps this frame, positive away from the user
  std::bitset<kPadButtonCount> padButtons;  // of every gamepad attached, together
  std::array<float, kPadAxisCount> padAxes{};
  // The drawable size the positions refer to, in pixels; 0 when the source does
  // not know (the interface then keeps the size it was told).
  Vec2 screenSize{0};
  // What was typed this frame, in UTF-8 (the keyboard's characters after its
  // layout, shift and dead keys, as the window reports them); '\b' stands for
  // each press of Backspace, and for each of its repeats while held.
  std::string text;

  // A frame with one finger (id 0) in the given phase.
  static InputFrame OneTouch(TouchPhase phase, Vec2 position, Vec2 delta = Vec2(0));
  InputFrame& Hold(KeyCode key) {
    keys.set(static_cast<size_t>(key));
    return *this;
  }
};

// Where input comes from (the window's event queue in a windowed run).
class InputSource {
 public:
  virtual ~InputSource() = default;
  // Fills the state of the frame that begins now.
  virtual void Poll(InputFrame& frame) = 0;
};

namespace Input {

// The axes "Mouse X" and "Mouse Y" are the pointer's movement this frame in pixels
// times this scale; "Mouse ScrollWheel" is the wheel. Other names read 0.
inline constexpr float kPointerAxisScale = 0.1f;

int touchCount();
Touch GetTouch(int index);  // a default touch when out of range
const std::vector<Touch>& touches();

bool GetMouseButton(int button);      // held this frame
bool GetMouseButtonDown(int button);  // went down this frame
bool GetMouseButtonUp(int button);    // was released this frame
Vec2 mousePosition();
float mouseScrollDelta();
float GetAxis(std::string_view name);

bool GetKey(KeyCode key);
bool GetKeyDown(KeyCode key);
bool GetKeyUp(KeyCode key);

// The characters typed this frame.
const std::string& inputString();

// A text field is taking the keyboard: the keys that steer, move the focus or
// go back are for it, so what else reads keys leaves them alone. It stays so to
// the end of the frame in which the field let go (its Enter is not the menu's).
void SetTextEntry(bool on);
bool TextEntry();

bool GetPadButton(PadButton button);
bool GetPadButtonDown(PadButton button);
float GetPadAxis(PadAxis axis);

// Queues one frame of input for the current engine (tests, scripted runs).
void Inject(InputFrame frame);
// Replaces the current engine's source; null reads no input.
void SetSource(std::unique_ptr<InputSource> source);
// Whether the pointer stands in for a touch when no finger is down (default true).
void SetMouseActsAsTouch(bool on);

}  // namespace Input
}  // namespace bm
