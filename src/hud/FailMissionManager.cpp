/*
 * Steps two independent PopIns in the same update and brings the buttons up when the title has
 * arrived, while its two button handlers pass a fade tag to HudManager.
 */
#include "hud/FailMissionManager.h"

#include "hud/HudManager.h"
#include "platform/ui/RectTransform.h"

namespace bm {

void FailMissionManager::OnEnable() {
  if (GameObject* nav = mainMenuTransf.get()) nav->SetActive(false);
  failTransf.Reset();
  titleTransf.Reset();
}

void FailMissionManager::Update() {
  if (!failTransf.arrived()) {
    failTransf.visible = true;
    failTransf.Step(animSpeed);
  }
  ShowPopIn(failTransf, bannerRect.get());
  ShowPopIn(titleTransf, titleRect.get());
  // The title alone decides when the buttons appear; the active check avoids switching them on
  // again each frame.
  if (titleTransf.arrived()) {
    if (GameObject* nav = mainMenuTransf.get(); nav && !nav->activeSelf()) nav->SetActive(true);
  } else {
    titleTransf.visible = true;
    titleTransf.Step(animSpeed);
  }
}

void FailMissionManager::Restart() {
  if (HudManager* hud = HudManager::instance.get()) hud->LoadScene("Restart");
}

void FailMissionManager::MainMenu() {
  if (HudManager* hud = HudManager::instance.get()) hud->LoadScene("MenuScene");
}

BM_REGISTER_COMPONENT(FailMissionManager)

}  // namespace bm
