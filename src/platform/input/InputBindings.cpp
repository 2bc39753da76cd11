/*
 * Loads the bindings when the component wakes, then compares each binding's state with the
 * previous frame's and calls its operations on the changes. A missing document leaves the list
 * empty.
 */
#include "platform/input/InputBindings.h"

#include "platform/core/Engine.h"
#include "platform/core/InputSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace bm {

void InputBindings::Awake() {
  std::optional<std::string> text = Resources::LoadText(bindingsPath);
  if (!text) {
    LogWarning("key bindings: assets/", bindingsPath, ".json is missing; keys do nothing");
    return;
  }
  const BindingSet set = ParseBindings(*text);
  for (const std::string& e : set.errors) LogWarning("key bindings: assets/", bindingsPath, ".json: ", e);
  Use(set);
}

void InputBindings::Use(const BindingSet& set) {
  bindings_ = set.bindings;
  // Runs parallel to bindings_ by index. Starting at false means a control held during the switch
  // counts as newly pressed.
  down_.assign(bindings_.size(), false);
}

void InputBindings::Update() {
  const InputFrame& frame = Engine::Current().System<InputSystem>().current();
  // Keys typed into a text field steer nothing; what was held is let go.
  const bool typing = Input::TextEntry();
  for (size_t i = 0; i < bindings_.size(); ++i) {
    const Binding& b = bindings_[i];
    const bool down = !typing && b.Down(frame);
    // A control held in frames 5 to 7 gets press in 5, held in 5, 6 and 7, and release in 8.
    if (down && !down_[i]) Operations::Call(b.press);
    if (down) Operations::Call(b.held);
    if (!down && down_[i]) Operations::Call(b.release);
    down_[i] = down;
  }
}

BM_REGISTER_COMPONENT(InputBindings)

}  // namespace bm
