#pragma once
// A line of text the player types, on a button:
//
//   {"type": "InputField", "textComponent": "#Options/Address/Text", "characterLimit": 40}
//
// Pressed (a click, a tap, or Enter on the focused button) it takes the keyboard
// and shows a caret after its text: what is typed goes on the end, Backspace
// takes the last character, Enter or a press elsewhere ends it and hands the text
// to the listeners, Escape (or the field going out of sight) puts back the text
// it had. While it has the keyboard, nothing else acts on the keys (Input.h).
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Button.h"

namespace bm {

class Text;

class InputField : public Button {
  BM_COMPONENT(InputField)
 public:
  Ref<Text> textComponent;  // shows the text (and the caret)
  int characterLimit = 64;  // characters, not bytes
  std::string text;
  // Called with the text when an edit ends and keeps it.
  std::vector<std::function<void(const std::string&)>> endEditListeners;

  template <class V>
  void VisitFields(V& v) {
    Button::VisitFields(v);
    v("textComponent", textComponent);
    v("characterLimit", characterLimit, Range{1, 1024});
    v("text", text);
  }

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  bool isFocused() const { return editing_; }
  void BeginEdit();
  // `keep`: the listeners get the text; otherwise the text before the edit returns.
  void EndEdit(bool keep);

 private:
  void Type(const std::string& typed);
  void Show();

  bool editing_ = false;
  std::string before_;
};

}  // namespace bm
