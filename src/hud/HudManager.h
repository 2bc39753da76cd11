#pragma once
// The game scene's HUD. Only the notification line exists yet; the controls,
// windows and sequences are filled in later.
#include <string>
#include <string_view>

#include "platform/core/ComponentRegistry.h"

namespace bm {

class HudManager : public Component {
  BM_COMPONENT(HudManager)
 public:
  static inline Ref<HudManager> instance;

  std::string notification;  // the text of the notification line

  void Awake() override { instance = this; }
  void ShowNotification(std::string_view text) { notification = std::string(text); }
};

}  // namespace bm
