/*
 * Fills two text columns once, in Start, and shows or hides a panel on request; bindings changed
 * afterwards do not alter the list.
 */
#include "app/KeyHelp.h"

#include "platform/core/GameObject.h"
#include "platform/core/Operations.h"
#include "platform/input/InputBindings.h"
#include "platform/ui/Text.h"

namespace bm {

void KeyHelp::Awake() {
  Operations::Register(*this, "ToggleHelp", [this](const OperationArg&) { Toggle(); });
}

void KeyHelp::Start() {
  std::string keys, does;
  // Adds one line to both columns, so each row of keys faces its own description.
  auto add = [&](const std::string& k, const std::string& d) {
    keys += k + "\n";
    does += d + "\n";
  };
  if (const InputBindings* b = FindObjectOfType<InputBindings>())
    for (const Binding& binding : b->bindings())
      if (!binding.keys.empty()) add(binding.KeyText(), binding.does);
  // An entry without exactly two parts is passed over.
  for (const auto& line : extraLines)
    if (line.size() == 2) add(line[0], line[1]);
  if (keysText) keysText->text = keys;
  if (doesText) doesText->text = does;
}

bool KeyHelp::shown() const { return panel && panel->activeSelf(); }

void KeyHelp::Toggle() {
  if (panel) panel->SetActive(!panel->activeSelf());
}

BM_REGISTER_COMPONENT(KeyHelp)

}  // namespace bm
