// A text field as the pointer and the keyboard reach it: a click takes the
// keyboard, characters (not bytes) up to the limit go on the end, control
// characters stay out, Backspace takes a whole character, Enter or a click
// elsewhere hands the text over, Escape puts the old one back.
#include <optional>

#include "UiFixture.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

using namespace bm;
using namespace bm::test;

namespace {

const char* kField = R"({
  "name": "Canvas", "components": [{"type": "Canvas"}],
  "children": [
    {"name": "Field", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "sizeDelta": [200, 40], "anchoredPosition": [100, 100]}, {"type": "Image"},
      {"type": "InputField", "textComponent": "#Field/Text", "characterLimit": 5, "text": "ab"}],
     "children": [{"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}
  ]})";

struct InputFieldTest : UiFixture {
  InputField* field = nullptr;
  std::vector<std::string> kept;
  void SetUp() override {
    GameObject* canvas = Build(kField);
    field = canvas->transform().Find("Field")->gameObject().GetComponent<InputField>();
    ASSERT_TRUE(field);
    field->endEditListeners.push_back([this](const std::string& t) { kept.push_back(t); });
    Frame();
  }
  void ClickAt(Vec2 at) {
    Frame(Mouse(at, true));
    Frame(Mouse(at, false));
  }
  void Type(const std::string& text, std::optional<KeyCode> key = std::nullopt) {
    InputFrame f;
    f.text = text;
    if (key) f.Hold(*key);
    Frame(f);
    Frame();
  }
};

TEST_F(InputFieldTest, TypedCharactersUpToTheLimitAndEnterHandsThemOver) {
  Type("zz");
  EXPECT_EQ(field->text, "ab") << "nothing is typed into a field not pressed";
  EXPECT_FALSE(Input::TextEntry());
  ClickAt(Vec2(150, 120));
  ASSERT_TRUE(field->isFocused());
  EXPECT_TRUE(Input::TextEntry());
  Type("\xC3\xBC\t\x7F" "c\xFF" "de");  // ü, a tab, DEL, c, a broken byte, d, e
  EXPECT_EQ(field->text, "ab\xC3\xBC" "cd") << "five characters";
  Type("\b\b");
  EXPECT_EQ(field->text, "ab\xC3\xBC");
  Type("\b");
  EXPECT_EQ(field->text, "ab") << "the two bytes of one character go together";
  Type("", KeyCode::Return);
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(Input::TextEntry());
  EXPECT_EQ(kept, std::vector<std::string>{"ab"});
}

TEST_F(InputFieldTest, EscapePutsTheOldTextBackAndAClickElsewhereKeepsTheNew) {
  ClickAt(Vec2(150, 120));
  Type("xy");
  EXPECT_EQ(field->textComponent->text.substr(0, 4), "abxy") << "shown as typed";
  Type("", KeyCode::Escape);
  EXPECT_EQ(field->text, "ab");
  EXPECT_TRUE(kept.empty());
  ClickAt(Vec2(150, 120));
  Type("q");
  ClickAt(Vec2(600, 600));
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(kept, std::vector<std::string>{"abq"});
  // Hidden while typing: the edit is given up.
  ClickAt(Vec2(150, 120));
  Type("r");
  field->gameObject().SetActive(false);
  EXPECT_FALSE(field->isFocused());
  Frame();
  EXPECT_FALSE(Input::TextEntry()) << "the keyboard is free again from the next frame";
  EXPECT_EQ(field->text, "abq");
}

}  // namespace
