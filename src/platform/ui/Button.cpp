/*
 * Runs the configured operations and code listeners of a button, and picks a widget's tint from
 * its state. A press sets a flag that release, cancel and disable all clear through one path, so
 * each press is released at most once. In each case the configured operations run before the
 * listeners.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"

namespace bm {

void CallAll(const std::vector<OperationCall>& calls) {
  for (const OperationCall& c : calls) Operations::Call(c);
}

void CallAllWith(const std::vector<OperationCall>& calls, float value) {
  for (const OperationCall& c : calls) {
    // Only the number is replaced, in a copy; the configured argument keeps its own value for
    // later calls.
    OperationArg arg = c.arg;
    arg.number = value;
    Operations::Call(c.call, arg);
  }
}

void CallAll(const std::vector<std::function<void()>>& listeners) {
  // Copied: a listener may add listeners or destroy the widget.
  const auto copy = listeners;
  for (const auto& l : copy) l();
}

void Selectable::ApplyLook() {
  Graphic* g = targetGraphic ? targetGraphic.get() : GetComponent<Graphic>();
  if (!g) return;
  if (!interactable) g->tint = colors.disabledColor;
  else if (pressed_) g->tint = colors.pressedColor;
  else if (hovered_) g->tint = colors.highlightedColor;
  else g->tint = colors.normalColor;
}

void Button::OnPointerDown(const PointerEvent&) {
  pressed_ = true;
  CallAll(onPress);
  CallAll(pressListeners);
}

void Button::Release() {
  if (!pressed_) return;
  // Cleared before the callbacks, so one that disables the button does not release it twice.
  pressed_ = false;
  CallAll(onRelease);
  CallAll(releaseListeners);
}

void Button::OnPointerUp(const PointerEvent&, bool over) {
  const bool wasPressed = pressed_;
  Release();
  if (wasPressed && over && Interactable()) Click();
}

// A button taken away mid-press still gets its release, so a held helm lets go.
void Button::OnPointerCancel() { Release(); }
void Button::OnDisable() { Release(); }

void Button::Click() {
  CallAll(onClick);
  CallAll(clickListeners);
}

BM_REGISTER_COMPONENT(Button)

}  // namespace bm
