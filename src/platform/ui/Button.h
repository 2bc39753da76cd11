#pragma once
// A button bound to named operations (platform/core/Operations.h):
//
//   {"type": "Button",
//    "onPress": [{"call": "ChangeShipHeading", "arg": -1}],
//    "onRelease": [{"call": "ChangeShipHeading", "arg": 0}],
//    "onClick": [{"call": "ClickSound", "arg": 0}]}
//
// Press comes when a touch begins on it, release when that touch ends wherever it
// is, click only when it ends on the button. It tints its graphic (the Graphic on
// its object, or `targetGraphic`) for hover, pressed and disabled. Code can listen
// too: button->clickListeners.push_back([] { ... }).
#include <functional>
#include <vector>

#include "platform/core/Operations.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

namespace bm {

// The looks of a widget in its states, multiplied into its graphic's colour.
struct ColorBlock {
  Vec4 normalColor{1, 1, 1, 1};
  Vec4 highlightedColor{0.9f, 0.9f, 0.9f, 1};
  Vec4 pressedColor{0.7f, 0.7f, 0.7f, 1};
  Vec4 disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
  template <class V>
  void VisitFields(V& v) {
    v("normalColor", normalColor, Range{0, 1, OutOfRange::Clamp});
    v("highlightedColor", highlightedColor, Range{0, 1, OutOfRange::Clamp});
    v("pressedColor", pressedColor, Range{0, 1, OutOfRange::Clamp});
    v("disabledColor", disabledColor, Range{0, 1, OutOfRange::Clamp});
  }
};

// The shared part of buttons, toggles and sliders: interactable, the looks, hover.
class Selectable : public Component, public PointerHandler {
 public:
  bool interactable = true;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;  // default: the Graphic on the same object

  template <class V>
  void VisitSelectableFields(V& v) {
    v("interactable", interactable);
    v("colors", colors);
    v("targetGraphic", targetGraphic);
  }

  bool Interactable() const override { return interactable && isActiveAndEnabled(); }
  void OnHover(bool over) override { hovered_ = over; }
  bool pressed() const { return pressed_; }
  bool hovered() const { return hovered_; }
  // Puts the state's look on the graphic; the interface calls it each frame.
  void ApplyLook();

 protected:
  bool pressed_ = false, hovered_ = false;
};

class Button : public Selectable {
  BM_COMPONENT(Button)
 public:
  std::vector<OperationCall> onPress, onRelease, onClick;
  std::vector<std::function<void()>> pressListeners, releaseListeners, clickListeners;

  template <class V>
  void VisitFields(V& v) {
    VisitSelectableFields(v);
    v("onPress", onPress);
    v("onRelease", onRelease);
    v("onClick", onClick);
  }

  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&, bool over) override;
  void OnPointerCancel() override;
  void OnDisable() override;
  // What a click does, also for code and keys that "press" the button.
  void Click();

 private:
  void Release();
};

// Runs a list of calls; `value` replaces each call's number when given (sliders, toggles).
void CallAll(const std::vector<OperationCall>& calls);
void CallAllWith(const std::vector<OperationCall>& calls, float value);
void CallAll(const std::vector<std::function<void()>>& listeners);

}  // namespace bm
