#pragma once
// The game's pause window: while it is shown the game is frozen and the ambience
// paused. Two tabs (the options and the other actions) and a confirmation before
// leaving to the main menu or restarting the mission.
#include <string>

#include "hud/HudElements.h"
#include "platform/core/ComponentRegistry.h"

namespace bm {

class Image;
class Text;

class PauseManager : public Component {
  BM_COMPONENT(PauseManager)
 public:
  Ref<GameObject> objOptions, objOther, objAsk;
  HudImage imgOptions, imgOther;  // the tab headers
  HudText textAskWindow;
  std::string askWindowType;
  bool canClickAskWindow = true;
  Vec4 enableColor{1, 1, 1, 0.8f};
  Vec4 disableColor{1, 1, 1, 0.2f};

  // Drawn: the question and the two tab headers.
  Ref<Text> askText;
  Ref<Image> headerOptions, headerOther;

  template <class V>
  void VisitFields(V& v) {
    v("askText", askText);
    v("headerOptions", headerOptions);
    v("headerOther", headerOther);
    v("objOptions", objOptions);
    v("objOther", objOther);
    v("objAsk", objAsk);
    v("enableColor", enableColor, Range{0, 1, OutOfRange::Clamp});
    v("disableColor", disableColor, Range{0, 1, OutOfRange::Clamp});
  }

  void OnEnable() override;
  void OnDisable() override;

  void BtnOther();
  void BtnOptions();
  void ShowAskWindow(const std::string& type);  // "MainMenu" or "Restart"
  void AskWindow(int index);                    // 1 confirms, anything else cancels
  void Update() override;
};

}  // namespace bm
