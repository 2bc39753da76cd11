#pragma once
// The first mission's guided start: a hand slides to the control the player must
// press next while a text explains the step (open the map, go astern, go full
// ahead); each right action advances it, and after the last one the tutorial
// closes and the mission's first waypoint starts. Owned and stepped by the HUD.
#include <string>
#include <string_view>

namespace bm {

class HudManager;
class Transform;

class HudTutorial {
 public:
  static constexpr const char* kStepTexts[] = {
      "Welcome to Brinmoor \n Press the indicated button to open the map.",
      "Great!! Now move the ship backwards.",
      "Awesome!! Now move the ship forward, it has 2 levels of thrust power, stay tuned!",
  };

  explicit HudTutorial(HudManager& hud);

  int index = 0;
  bool canUpdate = true;
  float updateRate = 1;  // s the hand stays hidden after a step change
  float updateTime = 2;  // s since the last step change: the first step shows at once
  std::string textTutorial = kStepTexts[0];

  // The player's action: "Map", "ReverseThrust", "MaxThrust"; others do nothing.
  void ChangeIndex(std::string_view currentName);
  // The tutorial's frame step.
  void CustomUpdate();

 private:
  void MoveHand(Transform& hand, Transform& target);
  HudManager& hud_;
};

}  // namespace bm
