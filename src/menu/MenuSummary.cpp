// The menu in the run summary: the window on show and the selections, as mission
// numbers counted from 1 (the first mission is 1, as on the command line). Null
// outside the menu, except the stored selections.
#include "menu/ButtonManager.h"
#include "menu/MenuFocus.h"
#include "platform/ui/Button.h"
#include "menu/MenuShipSpawner.h"
#include "menu/UIManager.h"
#include "persistence/PlayerPrefsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SummaryFields.h"

namespace bm {

BM_SUMMARY_FIELD(menu, [](const Engine&) -> Json {
  const UIManager* ui = UIManager::instance.get();
  return ui ? Json(ui->OpenWindowName()) : Json(nullptr);
})
BM_SUMMARY_FIELD(selectedMission, [](const Engine&) -> Json { return PlayerPrefsManager::SelectedMission() + 1; })
BM_SUMMARY_FIELD(selectedVessel, [](const Engine&) -> Json { return PlayerPrefsManager::SelectedShip(); })
BM_SUMMARY_FIELD(selectedVesselXp, [](const Engine&) -> Json {
  return PlayerPrefsManager::GetShipXP(PlayerPrefsManager::SelectedShip());
})
BM_SUMMARY_FIELD(selectedPort, [](const Engine&) -> Json { return PlayerPrefsManager::SelectedPort(); })
BM_SUMMARY_FIELD(menuGameMode, [](const Engine&) -> Json {
  return PlayerPrefsManager::GameModeSelected() == 1 ? "free sailing" : "mission";
})
BM_SUMMARY_FIELD(menuPortsProgress, [](const Engine&) -> Json {
  const UIManager* ui = UIManager::instance.get();
  return ui ? Json(ui->portProgress) : Json(nullptr);
})
BM_SUMMARY_FIELD(menuFocus, [](const Engine&) -> Json {
  const MenuFocus* focus = FindObjectOfType<MenuFocus>();
  const Button* b = focus ? focus->focused.get() : nullptr;
  return b ? Json(b->gameObject().name) : Json(nullptr);
})
BM_SUMMARY_FIELD(menuShipCopies, [](const Engine&) -> Json {
  const MenuShipSpawner* s = MenuShipSpawner::instance.get();
  return s ? Json(s->spawnCount) : Json(nullptr);
})

}  // namespace bm
