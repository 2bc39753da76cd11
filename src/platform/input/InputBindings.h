#pragma once
// Calls the bound operations as keys and gamepad controls go down, stay down and
// come up (Bindings.h), every frame, windowed or headless, so a replayed run
// sails the same as the recorded one. Reads its bindings when created.
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/input/Bindings.h"

namespace bm {

class InputBindings : public Component {
  BM_COMPONENT(InputBindings)
 public:
  std::string bindingsPath = "Input/Bindings";  // resource path of the bindings document

  template <class V>
  void VisitFields(V& v) {
    v("bindingsPath", bindingsPath);
  }

  void Awake() override;
  void Update() override;
  const std::vector<Binding>& bindings() const { return bindings_; }
  // Binds from a document given in full (tests, players' own files).
  void Use(const BindingSet& set);

 private:
  std::vector<Binding> bindings_;
  std::vector<bool> down_;
};

}  // namespace bm
