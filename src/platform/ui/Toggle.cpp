/*
 * Flips on a release that follows a press and ends over the toggle. SetIsOn updates the state and
 * graphic first, then switches off the rest of the group, then runs its own calls.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/GameObject.h"

namespace bm {

void Toggle::ShowState() {
  if (Graphic* g = graphic.get()) g->SetEnabled(isOn);
}

void Toggle::SetIsOn(bool on, bool notify) {
  if (on == isOn) return;
  isOn = on;
  ShowState();
  // The others are set to false, which skips this branch, so the recursion goes one level deep.
  if (on && group)
    for (Toggle* other : FindObjectsOfType<Toggle>())
      if (other != this && other->group == group) other->SetIsOn(false, notify);
  if (notify) CallAllWith(onValueChanged, on ? 1.0f : 0.0f);
}

void Toggle::OnPointerUp(const PointerEvent&, bool over) {
  const bool wasPressed = pressed_;
  pressed_ = false;
  if (!wasPressed || !over || !Interactable()) return;
  // Only clicks are held to this rule; SetIsOn(false) from code still clears the group.
  if (isOn && group && !group->allowSwitchOff) return;
  SetIsOn(!isOn);
}

BM_REGISTER_COMPONENT(Toggle)
BM_REGISTER_COMPONENT(ToggleGroup)

}  // namespace bm
