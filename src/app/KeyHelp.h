#pragma once
// The list of keys over the game (F1, or the operation "ToggleHelp"): each
// binding's keys and what it does, from the bindings the game runs with, then
// the template's own lines for what is not a binding (the mouse, Escape, F11).
#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"

namespace bm {

class Text;

class KeyHelp : public Component {
  BM_COMPONENT(KeyHelp)
 public:
  Ref<GameObject> panel;  // shown and hidden
  Ref<Text> keysText, doesText;
  std::vector<std::vector<std::string>> extraLines;  // [keys, what they do]

  template <class V>
  void VisitFields(V& v) {
    v("panel", panel);
    v("keysText", keysText);
    v("doesText", doesText);
    v("extraLines", extraLines);
  }

  void Awake() override;
  void Start() override;
  void Toggle();
  bool shown() const;
};

}  // namespace bm
