#include "platform/core/Input.h"

#include "platform/core/Engine.h"
#include "platform/core/InputSystem.h"

namespace bm {

InputFrame InputFrame::OneTouch(TouchPhase phase, Vec2 position, Vec2 delta) {
  InputFrame f;
  f.touches.push_back(Touch{0, position, delta, phase});
  return f;
}

namespace Input {
namespace {

InputSystem& System() { return Engine::Current().System<InputSystem>(); }

// Checked before each button lookup, since indexing a std::array does no range check of its own.
bool ValidButton(int button) { return button >= 0 && button < kMouseButtonCount; }
size_t KeyIndex(KeyCode key) { return static_cast<size_t>(key); }
bool ValidKey(KeyCode key) { return static_cast<int>(key) >= 0 && key < KeyCode::Count; }

}  // namespace

int touchCount() { return static_cast<int>(System().touches().size()); }

Touch GetTouch(int index) {
  const auto& t = System().touches();
  return index >= 0 && index < static_cast<int>(t.size()) ? t[index] : Touch{};
}

const std::vector<Touch>& touches() { return System().touches(); }

bool GetMouseButton(int button) { return ValidButton(button) && System().current().mouseButtons[button]; }
// Up in the previous frame and down in this one: a button held for three frames answers true only
// in the first.
bool GetMouseButtonDown(int button) {
  return ValidButton(button) && System().current().mouseButtons[button] && !System().previous().mouseButtons[button];
}
bool GetMouseButtonUp(int button) {
  return ValidButton(button) && !System().current().mouseButtons[button] && System().previous().mouseButtons[button];
}
Vec2 mousePosition() { return System().current().mousePosition; }
float mouseScrollDelta() { return System().current().wheel; }

float GetAxis(std::string_view name) {
  const InputFrame& f = System().current();
  // A 20 pixel move gives 2.0 at the scale of 0.1; the wheel below is passed on unscaled.
  if (name == "Mouse X") return f.mouseDelta.x * kPointerAxisScale;
  if (name == "Mouse Y") return f.mouseDelta.y * kPointerAxisScale;
  if (name == "Mouse ScrollWheel") return f.wheel;
  return 0;
}

bool GetKey(KeyCode key) { return ValidKey(key) && System().current().keys.test(KeyIndex(key)); }
bool GetKeyDown(KeyCode key) {
  return ValidKey(key) && System().current().keys.test(KeyIndex(key)) && !System().previous().keys.test(KeyIndex(key));
}
bool GetKeyUp(KeyCode key) {
  return ValidKey(key) && !System().current().keys.test(KeyIndex(key)) && System().previous().keys.test(KeyIndex(key));
}

bool GetPadButton(PadButton b) {
  const int i = static_cast<int>(b);
  return i >= 0 && i < kPadButtonCount && System().current().padButtons.test(static_cast<size_t>(i));
}
bool GetPadButtonDown(PadButton b) {
  const int i = static_cast<int>(b);
  // GetPadButton has already checked the range, so i is valid for the previous frame's bitset.
  return GetPadButton(b) && !System().previous().padButtons.test(static_cast<size_t>(i));
}
float GetPadAxis(PadAxis a) {
  const int i = static_cast<int>(a);
  return i >= 0 && i < kPadAxisCount ? System().current().padAxes[static_cast<size_t>(i)] : 0.0f;
}

const std::string& inputString() { return System().current().text; }

void SetTextEntry(bool on) { System().SetTextEntry(on, Engine::Current().frameCount()); }
// Tests for an engine first, so this reads false instead of looking one up when none is current.
bool TextEntry() { return Engine::HasCurrent() && System().TextEntry(Engine::Current().frameCount()); }

void Inject(InputFrame frame) { System().Queue(std::move(frame)); }
void SetSource(std::unique_ptr<InputSource> source) { System().SetSource(std::move(source)); }
void SetMouseActsAsTouch(bool on) { System().SetMouseActsAsTouch(on); }

}  // namespace Input
}  // namespace bm
