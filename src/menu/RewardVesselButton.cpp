/*
 * Chooses between the normal and the locked Play button from the stored unlock state of the vessel
 * in id.
 */
#include "menu/RewardVesselButton.h"

#include "menu/UIManager.h"
#include "persistence/PlayerPrefsManager.h"

namespace bm {

void RewardVesselButton::Selected() {
  UIManager* ui = UIManager::instance.get();
  if (!ui) return;
  if (PlayerPrefsManager::IsShipUnlocked(id)) {
    // The order matters in both branches: each of the two calls also hides the other's button, so
    // the one that shows its button comes last.
    ui->EnablePlayLockedButton(false);
    ui->EnablePlayButton(true);
  } else {
    ui->EnablePlayButton(false);
    ui->EnablePlayLockedButton(true);
  }
}

BM_REGISTER_COMPONENT(RewardVesselButton)

}  // namespace bm
