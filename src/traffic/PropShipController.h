#pragma once
// A traffic ship. Only the emergency stop the player's ship can order exists
// yet; the traffic's own dynamics and steering are filled in later.
#include "platform/core/ComponentRegistry.h"

namespace bm {

class PropShipController : public Component {
  BM_COMPONENT(PropShipController)
 public:
  bool stopped = false;  // StopShip was ordered

  void StopShip() { stopped = true; }
};

}  // namespace bm
