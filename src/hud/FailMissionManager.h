#pragma once
// The mission-failed and ship-lost windows: the banner and the title pop in
// together, then the buttons show; one of them restarts.
#include "hud/ResultRules.h"
#include "platform/core/ComponentRegistry.h"

namespace bm {

class FailMissionManager : public Component {
  BM_COMPONENT(FailMissionManager)
 public:
  PopIn failTransf, titleTransf;
  Ref<GameObject> mainMenuTransf;
  float animSpeed = 1;

  Ref<RectTransform> bannerRect, titleRect;  // drawn

  template <class V>
  void VisitFields(V& v) {
    v("bannerRect", bannerRect);
    v("titleRect", titleRect);
    v("mainMenuTransf", mainMenuTransf);
    v("animSpeed", animSpeed, Range{0, 100});
  }

  void OnEnable() override;
  void Update() override;

  void Restart();
  void MainMenu();
};

}  // namespace bm
