/*
 * Each button decides for itself whether an announced choice is its own: Awake subscribes it to
 * one of ButtonManager's events according to btnType, and OnDestroy ends that. Setup stands apart
 * from the events and only switches between lock and label.
 */
#include "menu/CustomButton.h"

#include "menu/ButtonManager.h"
#include "menu/MenuShipSpawner.h"
#include "menu/RewardVesselButton.h"
#include "menu/UIManager.h"
#include "persistence/PlayerPrefsManager.h"
#include "platform/ui/Text.h"

namespace bm {

void CustomButton::Awake() {
  rewardVesselButton = gameObject().GetComponent<RewardVesselButton>();
  if (btnType == ButtonType::VESSEL)
    ButtonManager::OnVesselSelected.Subscribe(this, [this](const std::string& name) { OnVesselSelected(name); });
  else if (btnType == ButtonType::MISSION)
    ButtonManager::OnMissionSelected.Subscribe(this, [this](int index) { OnMissionSelected(index); });
}

void CustomButton::OnDestroy() {
  ButtonManager::OnVesselSelected.Unsubscribe(this);
  ButtonManager::OnMissionSelected.Unsubscribe(this);
}

void CustomButton::Setup(int unlockedMission, int index) {
  // The index counts from 0 and unlockedMission is a count: with 1, index 0 is open and index 1 is
  // locked.
  const bool unlocked = index < unlockedMission;
  if (GameObject* lock = objLock.get()) lock->SetActive(!unlocked);
  if (Text* label = textName.get()) label->gameObject().SetActive(unlocked);
}

void CustomButton::OnMissionSelected(int index) {
  // Mission 0 lights the child at position 1, so the order of the siblings under the parent
  // matters.
  if (GameObject* selected = objSelected.get()) selected->SetActive(transform().GetSiblingIndex() == index + 1);
}

void CustomButton::OnVesselSelected(const std::string& name) {
  GameObject* selected = objSelected.get();
  UIManager* ui = UIManager::instance.get();
  // While canClickPlay is false the announcement is dropped and the highlights stay as they were.
  if (!selected || !ui || !ui->canClickPlay) return;
  if (name != gameObject().name) {
    selected->SetActive(false);
    return;
  }
  selected->SetActive(true);
  if (isShip) {
    // Stored before Spawn, which reads the vessel back from the preferences.
    PlayerPrefsManager::SetSelectedShip(name);
    if (MenuShipSpawner* spawner = MenuShipSpawner::instance.get()) spawner->Spawn();
    ui->SetXpSlider(name);
  }
  // With a RewardVesselButton present, the Play button is left to it.
  if (RewardVesselButton* reward = rewardVesselButton.get()) reward->Selected();
  else ui->EnablePlayButton(true);
}

BM_REGISTER_COMPONENT(CustomButton)

}  // namespace bm
