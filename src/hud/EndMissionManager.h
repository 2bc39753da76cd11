#pragma once
// The mission-completed window: fills the experience bar, awards the mission's
// experience to the vessel once, pops in three stars and the title one after
// another, then shows the buttons and unlocks the next mission.
#include <array>
#include <vector>

#include "hud/HudElements.h"
#include "hud/ResultRules.h"
#include "platform/core/ComponentRegistry.h"

namespace bm {

class Image;
class RectTransform;
class Text;

class EndMissionManager : public Component {
  BM_COMPONENT(EndMissionManager)
 public:
  HudText xpText;
  float xpSlider = 0;  // the bar, 0..1
  float xpSliderValue = 0;
  int xpValue = 0;
  std::array<PopIn, 3> starsTransf;
  PopIn titleTransf;
  Ref<GameObject> mainMenuTransf;  // the buttons
  float animSpeed = 1;
  bool stopUpdate = false;

  // Drawn: the bar, the text, the stars and the title.
  Ref<Text> xpLabel;
  Ref<Image> xpBar;
  std::vector<Ref<RectTransform>> starRects;
  Ref<RectTransform> titleRect;

  template <class V>
  void VisitFields(V& v) {
    v("xpLabel", xpLabel);
    v("xpBar", xpBar);
    v("starRects", starRects);
    v("titleRect", titleRect);
    v("mainMenuTransf", mainMenuTransf);
    v("animSpeed", animSpeed, Range{0, 100});
  }

  void OnEnable() override;
  void Update() override;

  // The buttons: back to the menu, or the next mission (the menu picks it).
  void MainMenu();
  void Restart();

 private:
  void Draw();
};

}  // namespace bm
