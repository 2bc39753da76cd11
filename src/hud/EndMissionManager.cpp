/*
 * Plays the result sequence from Update, with the first PopIn that has not arrived as the current
 * step. HudManager activates the window, and OnEnable then rewinds the pop-ins and hides the
 * buttons. The sequence is over once the buttons' object is active.
 */
#include "hud/EndMissionManager.h"

#include "hud/HudManager.h"
#include "persistence/PlayerPrefsManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "vessel/ShipController.h"

namespace bm {

void EndMissionManager::OnEnable() {
  for (PopIn& star : starsTransf) star.Reset();
  titleTransf.Reset();
  if (GameObject* nav = mainMenuTransf.get()) nav->SetActive(false);
  xpValue = PlayerPrefsManager::MissionXP();
}

void EndMissionManager::Update() {
  // A fixed 0.05 per update, not per second, so the bar fills in about twenty updates at any frame
  // rate.
  xpSliderValue = MoveTowards(xpSliderValue, 1.0f, 0.05f);
  xpSlider = xpSliderValue;
  // The bar stays at 1 on later updates, so stopUpdate is what keeps the award to one.
  if (xpSlider == 1 && !stopUpdate) {
    stopUpdate = true;
    xpText.text = "+" + std::to_string(xpValue) + " XP";
    if (ShipController* c = ShipController::instance.get()) PlayerPrefsManager::SetShipXP(c->shipName, xpValue);
  }
  Draw();
  for (PopIn* e : {&starsTransf[0], &starsTransf[1], &starsTransf[2], &titleTransf}) {
    if (e->arrived()) continue;
    e->visible = true;
    e->Step(animSpeed);
    return;
  }
  GameObject* nav = mainMenuTransf.get();
  // The update that shows the buttons is the one that gets past here, so they guard the unlock
  // against running again.
  if (!nav || nav->activeSelf()) return;
  nav->SetActive(true);
  const int unlocked = PlayerPrefsManager::UnlockedMission();
  if (UnlocksNextMission(unlocked, PlayerPrefsManager::SelectedMission()))
    PlayerPrefsManager::SetUnlockedMission(unlocked + 1);
}

void EndMissionManager::Draw() {
  if (Text* t = xpLabel.get()) t->text = xpText.text;
  if (Image* bar = xpBar.get()) bar->fillAmount = xpSlider;
  for (size_t i = 0; i < starRects.size() && i < starsTransf.size(); ++i) ShowPopIn(starsTransf[i], starRects[i].get());
  ShowPopIn(titleTransf, titleRect.get());
}

void EndMissionManager::MainMenu() {
  if (HudManager* hud = HudManager::instance.get()) hud->LoadScene("MenuScene");
}

void EndMissionManager::Restart() {
  if (HudManager* hud = HudManager::instance.get()) hud->LoadScene("Restart");
}

BM_REGISTER_COMPONENT(EndMissionManager)

}  // namespace bm
