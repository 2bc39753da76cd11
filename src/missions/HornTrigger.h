#pragma once
#include "platform/core/ComponentRegistry.h"

namespace bm {

// Sounds a ship's horn when a traffic ship comes into its volume.
class HornTrigger : public Component {
  BM_COMPONENT(HornTrigger)
 public:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace bm
