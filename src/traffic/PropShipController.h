#pragma once
// A traffic ship. Only the emergency stop the player's ship can order exists
// yet; the traffic's own dynamics and steering are filled in later.
#include "platform/core/ComponentRegistry.h"

namespace bm {

class PropShipController : public Component {
  BM_COMPONENT(PropShipController)
 public:
  bool stopped = false;   // StopShip was ordered
  bool thrustMin = false; // ForceThrustMin was ordered


  void StopShip() { stopped = true; }
  // Goes on at slow ahead (a mission's ship once turned into place).
  void ForceThrustMin() { thrustMin = true; }
};

}  // namespace bm
