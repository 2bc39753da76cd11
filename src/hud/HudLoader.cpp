#include "hud/HudLoader.h"

#include "platform/core/Log.h"
#include "platform/core/Template.h"

namespace bm {

void HudLoader::Awake() {
  auto hud = layout.Get();
  if (!hud) {
    // The game still sails without its HUD; the missing file is named in the log.
    LogError("HUD: layout \"", layout.path, "\" could not be loaded; the game runs without its controls");
    return;
  }
  Instantiate(*hud, &transform());
}

BM_REGISTER_COMPONENT(HudLoader)

}  // namespace bm
