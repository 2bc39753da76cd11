/*
 * Edits a line of text in place. A click starts the edit, Update feeds it the frame's typed
 * characters and decides when it ends, and EndEdit either tells the listeners or restores the
 * saved text. Show writes the result, with the caret, to the separate Text component.
 */
#include "platform/ui/InputField.h"

#include <utf8.h>

#include <cmath>
#include <iterator>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bm {
namespace {

constexpr double kCaretPeriod = 1.0;  // seconds of real time: shown half of it

}  // namespace

void InputField::Awake() {
  Ref<InputField> self = this;
  clickListeners.push_back([self] {
    if (InputField* f = self.get()) f->BeginEdit();
  });
  Show();
}

void InputField::BeginEdit() {
  if (editing_ || !Interactable()) return;
  editing_ = true;
  before_ = text;
  Input::SetTextEntry(true);
  Show();
}

void InputField::EndEdit(bool keep) {
  if (!editing_) return;
  // Cleared before the listeners run, so one that calls EndEdit does nothing and one that calls
  // BeginEdit starts afresh.
  editing_ = false;
  Input::SetTextEntry(false);
  if (!keep) text = before_;
  Show();
  if (!keep) return;
  const auto listeners = endEditListeners;  // a listener may change the field
  for (const auto& listener : listeners) listener(text);
}

void InputField::OnDisable() {
  Button::OnDisable();
  EndEdit(false);
}

void InputField::OnDestroy() { EndEdit(false); }

// Characters go on the end, up to the limit; '\b' takes the last one off. Control
// characters and broken UTF-8 are left out.
void InputField::Type(const std::string& typed) {
  std::u32string chars;
  // utf8to32 throws on broken input, so only the valid beginning of the text is converted.
  utf8::utf8to32(text.begin(), utf8::find_invalid(text.begin(), text.end()), std::back_inserter(chars));
  std::string valid;
  utf8::replace_invalid(typed.begin(), typed.end(), std::back_inserter(valid), U'\uFFFD');
  for (auto it = valid.begin(); it != valid.end();) {
    const char32_t c = utf8::next(it, valid.end());
    if (c == U'\b') {
      if (!chars.empty()) chars.pop_back();
    } else if (c >= 0x20 && c != 0x7F && c != 0xFFFD && static_cast<int>(chars.size()) < characterLimit) {
      chars.push_back(c);
    }
  }
  text.clear();
  utf8::utf32to8(chars.begin(), chars.end(), std::back_inserter(text));
}

void InputField::Update() {
  if (editing_) {
    if (!Interactable()) {
      EndEdit(false);
    } else if (Input::GetKeyDown(KeyCode::Escape)) {
      EndEdit(false);
    } else {
      // Typed characters are taken before the end is checked, so those arriving in the same frame
      // as Enter are kept.
      if (!Input::inputString().empty()) Type(Input::inputString());
      const RectTransform* rect = GetComponent<RectTransform>();
      const bool pressedElsewhere =
          Input::GetMouseButtonDown(0) && rect && !rect->Contains(Input::mousePosition());
      if (Input::GetKeyDown(KeyCode::Return) || pressedElsewhere) EndEdit(true);
    }
  }
  // Repeated every frame so that the caret blinks and text set by other code appears.
  Show();
}

void InputField::Show() {
  Text* shown = textComponent.get();
  if (!shown) return;
  // At 3.3 s the remainder is 0.3 and the caret shows; at 3.7 s it is hidden.
  const bool caret =
      editing_ && std::fmod(Engine::HasCurrent() ? Time::unscaledTime() : 0.0, kCaretPeriod) < kCaretPeriod / 2;
  shown->text = caret ? text + "|" : text;
}

BM_REGISTER_COMPONENT(InputField)

}  // namespace bm
