#pragma once
// Keys that sail the player's ship in the window until the HUD has buttons
// for it: R raises the anchor, Up/W and Down/S step the thrust, Left/A and
// Right/D hold the helm while pressed, X stops. The usage text lists them.
#include "platform/core/ComponentRegistry.h"

namespace bm {

class DesktopShipKeys : public Component {
  BM_COMPONENT(DesktopShipKeys)
 public:
  void Update() override;

 private:
  int helm_ = 0;  // the helm last asked for, -1 port, 0 none, +1 starboard
};

}  // namespace bm
