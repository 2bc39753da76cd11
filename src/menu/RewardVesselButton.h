#pragma once
// Marks the button of a vessel won as a mission reward: until it is won, the
// locked Play button stands in for Play.
#include <string>

#include "platform/core/ComponentRegistry.h"

namespace bm {

class RewardVesselButton : public Component {
  BM_COMPONENT(RewardVesselButton)
 public:
  std::string id;
  void Awake() override { id = gameObject().name; }
  void Selected();
};

}  // namespace bm
