/*
 * Runs the mission strip and the vessel choice in the menu. Start finds the first mission button
 * and Setup fills the strip from the saved progress and the mission list, then announces the saved
 * ship. Choices go out through OnMissionSelected and OnVesselSelected; a mission choice is also
 * saved and shown by the UIManager. Child 0 of the strip is not a mission, so mission index k sits
 * at child k + 1.
 */
#include "menu/ButtonManager.h"

#include <cstdio>

#include "menu/CustomButton.h"
#include "menu/RewardVesselButton.h"
#include "menu/UIManager.h"
#include "persistence/PlayerPrefsManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bm {

void ButtonManager::Start() {
  if (Transform* parent = missionParent.get(); parent && parent->childCount() > 1)
    objBtnMission = &parent->GetChild(1)->gameObject();
  Setup();
}

void ButtonManager::OnDestroy() {
  // Clears the shared pointer only if it still names this object, so a newer instance is left in
  // place.
  if (instance.get() == this) instance.reset();
}

void ButtonManager::Setup() {
  SelectVessel(FindGameObject(PlayerPrefsManager::SelectedShip()));
  BuildMissionStrip();
  if (Transform* vessels = vesselParent.get())
    for (RewardVesselButton* r : vessels->gameObject().GetComponentsInChildren<RewardVesselButton>(true))
      r->id = r->gameObject().name;
  SelectLastShipSelected();
}

// Fits the existing buttons to the mission list and creates none, so missions beyond the strip's
// children get no button. The saved selection is applied last, once unlockedMission and
// missionCount are known, because SelectedMission checks against both.
void ButtonManager::BuildMissionStrip() {
  if (GameObject* first = objBtnMission.get()) first->name = "BtnMission1";
  unlockedMission = PlayerPrefsManager::UnlockedMission();
  selectedMission = PlayerPrefsManager::SelectedMission();
  if (!missionContainer) missionContainer = MissionContainer::Load(missionPath);
  missionCount = missionContainer ? missionContainer->Count() : 0;
  Transform* parent = missionParent.get();
  if (!parent) return;
  if (auto* strip = parent->gameObject().GetComponent<RectTransform>()) {
    const float buttonWidth = rectObjMission.get() ? rectObjMission.get()->sizeDelta.x : 0;
    // Each mission takes a button's width plus 10: 12 missions with buttons 160 wide give 2040.
    strip->sizeDelta.x = static_cast<float>(missionCount) * 10 + static_cast<float>(missionCount) * buttonWidth;
  }
  // Starts at 2, so the first mission button keeps its state even when the list is empty.
  for (int i = 2; i < parent->childCount(); ++i) parent->GetChild(i)->gameObject().SetActive(i <= missionCount);
  for (int k = 0; k < missionCount && k + 1 < parent->childCount(); ++k) {
    GameObject& child = parent->GetChild(k + 1)->gameObject();
    char label[16];
    std::snprintf(label, sizeof label, "%02d", k + 1);
    child.name = "BtnMission" + std::to_string(k + 1);
    if (CustomButton* button = child.GetComponent<CustomButton>()) {
      if (Text* t = button->textName.get()) t->text = label;
      button->Setup(unlockedMission, k);
    }
  }
  SelectedMission(selectedMission);
}

void ButtonManager::SelectedMissionTransf(Transform* transf) {
  if (transf) SelectedMission(transf->GetSiblingIndex() - 1);
}

void ButtonManager::SelectedMission(int index) {
  // Locked missions and the strip's first child (no mission) cannot be chosen.
  if (index < 0 || index >= unlockedMission || index >= missionCount) return;
  // Listeners are told before the choice is saved, so a handler that reads the saved mission still
  // finds the previous one.
  OnMissionSelected.Raise(index);
  PlayerPrefsManager::SetSelectedMission(index);
  selectedMission = PlayerPrefsManager::SelectedMission();
  const MissionItem* item = GetMissionItem(selectedMission);
  if (!item) return;
  PlayerPrefsManager::SetMissionXP(item->xp);
  if (UIManager* ui = UIManager::instance.get()) ui->UpdateMissionInfo(*item);
}

// Loads the list on first use. The pointer leads into missionContainer and must not outlive it; an
// index out of range gives null.
const MissionItem* ButtonManager::GetMissionItem(int index) {
  if (!missionContainer) missionContainer = MissionContainer::Load(missionPath);
  if (!missionContainer || index < 0 || index >= missionContainer->Count()) return nullptr;
  return &missionContainer->missions[static_cast<size_t>(index)];
}

void ButtonManager::SelectVessel(GameObject* obj) {
  if (obj) OnVesselSelected.Raise(obj->name);
}

// While one selection is waiting, further ones are dropped, not queued.
void ButtonManager::SelectVesselDelayed(GameObject* obj) {
  if (isOnVesselDelay || !obj) return;
  isOnVesselDelay = true;
  StartRoutine(VesselDelay(obj->name));
}

// The name is taken by value so the coroutine owns it across the wait, even if the clicked object
// is destroyed meanwhile.
Routine ButtonManager::VesselDelay(std::string name) {
  co_await WaitSeconds{0.1f};
  OnVesselSelected.Raise(name);
  isOnVesselDelay = false;
}

void ButtonManager::SelectLastShipSelected() { OnVesselSelected.Raise(PlayerPrefsManager::SelectedShip()); }

BM_REGISTER_COMPONENT(ButtonManager)

}  // namespace bm
