#pragma once
// Creates the HUD from its layout template as soon as the game scene is built, so
// the HUD is there before anything the loader creates asks for it.
#include "platform/core/ComponentRegistry.h"

namespace bm {

class HudLoader : public Component {
  BM_COMPONENT(HudLoader)
 public:
  TemplateRef layout{"UI/HUD"};

  template <class V>
  void VisitFields(V& v) {
    v("layout", layout);
  }

  void Awake() override;
};

}  // namespace bm
