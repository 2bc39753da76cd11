#pragma once
// An on/off switch: a click turns it over and shows or hides its `graphic` (the
// check mark). Toggles that name the same ToggleGroup are radio buttons: turning
// one on turns the others off, and the one on stays on when clicked again unless
// the group allows none.
//
//   {"type": "Toggle", "isOn": true, "graphic": "#Quality/High/Check", "group": "#Quality",
//    "onValueChanged": [{"call": "SetQuality", "arg": 2}]}
//
// The calls of onValueChanged get 1 or 0 (on, off) as their number.
#include <vector>

#include "platform/ui/Button.h"

namespace bm {

class ToggleGroup : public Component {
  BM_COMPONENT(ToggleGroup)
 public:
  bool allowSwitchOff = false;
  template <class V>
  void VisitFields(V& v) {
    v("allowSwitchOff", allowSwitchOff);
  }
};

class Toggle : public Selectable {
  BM_COMPONENT(Toggle)
 public:
  bool isOn = false;
  Ref<Graphic> graphic;
  Ref<ToggleGroup> group;
  std::vector<OperationCall> onValueChanged;

  template <class V>
  void VisitFields(V& v) {
    VisitSelectableFields(v);
    v("isOn", isOn);
    v("graphic", graphic);
    v("group", group);
    v("onValueChanged", onValueChanged);
  }

  void Start() override { ShowState(); }
  void SetIsOn(bool on, bool notify = true);

  void OnPointerDown(const PointerEvent&) override { pressed_ = true; }
  void OnPointerUp(const PointerEvent&, bool over) override;
  void OnPointerCancel() override { pressed_ = false; }

 private:
  void ShowState();
};

}  // namespace bm
