#pragma once
// The reward window: rewards won in missions, announced one after another in the
// menu. Only the list exists yet; the window itself is built with the menu.
#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"

namespace bm {

struct Reward {
  std::string type;  // only "ship" is handled
  std::string id;    // the vessel id
};

class RewardManager : public Component {
  BM_COMPONENT(RewardManager)
 public:
  static inline Ref<RewardManager> instance;

  std::vector<Reward> listReward;  // to announce, in order
  int currentIndex = 0;

  void Awake() override { instance = this; }
};

}  // namespace bm
