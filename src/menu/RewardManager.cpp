/*
 * Announces a queue of rewards one at a time, with currentIndex as the position in listReward.
 * ShowReward starts the Announce routine, which waits, opens the window and applies the reward;
 * ShowNextReward moves the index on and starts it again, until Announce finds the list used up and
 * destroys the object. One window at a time is the live instance, and only that one may announce.
 * Update animates the picture and the backdrop in between.
 */
#include "menu/RewardManager.h"

#include <algorithm>

#include "audio/SoundsManager.h"
#include "menu/ButtonManager.h"
#include "menu/MenuShipSpawner.h"
#include "menu/UIManager.h"
#include "persistence/PlayerPrefsManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace bm {

void RewardManager::Awake() {
  if (!instance.get()) instance = this;
  currentIndex = 0;
  if (Image* b = background.get()) b->SetAlpha(0);
  if (GameObject* w = window.get()) w->SetActive(false);
}

void RewardManager::Start() {
  // A second rewarding mission (sailed again through Restart) adds its rewards to
  // the window already waiting, so neither list is lost.
  if (RewardManager* live = instance.get(); live && live != this) {
    live->listReward.insert(live->listReward.end(), listReward.begin(), listReward.end());
    listReward.clear();
    Engine::Current().Destroy(&gameObject());
    return;
  }
  // Pairs are made up to the length of the shorter list; surplus entries are dropped.
  for (size_t i = 0; i < listKeys.size() && i < listValues.size(); ++i) dicShips_.emplace_back(listKeys[i], listValues[i]);
  listKeys.clear();
  listValues.clear();
}

void RewardManager::OnDestroy() {
  if (routineRunning_) StopRoutine(routine_);
  // A window that was merged into the live one must leave the instance alone when it is destroyed.
  if (instance.get() == this) instance.reset();
}

// Also false during the short wait between two rewards, when the window is hidden.
bool RewardManager::shown() const { return window.get() && window.get()->activeSelf(); }

std::string RewardManager::DisplayName(const std::string& id) const {
  for (size_t i = 0; i < nameKeys.size() && i < nameValues.size(); ++i)
    if (nameKeys[i] == id) return nameValues[i];
  return id;
}

void RewardManager::Update() {
  // The pulse and the backdrop run only while a reward is on show.
  if (!shown()) return;
  const float dt = Time::deltaTime();
  animTime += animSpeed * dt;
  if (animTime >= 1) animTime = 0;
  if (Image* picture = img.get(); picture && !animCurve.empty()) {
    // Maps the pulse to a position between samples. With the curve 1, 1.08, 1 and animTime 0.25,
    // at is 0.5, halfway from sample 0 to sample 1, so the scale is 1.04.
    const float at = animTime * static_cast<float>(animCurve.size() - 1);
    const size_t i = std::min(static_cast<size_t>(at), animCurve.size() - 1);
    const size_t j = std::min(i + 1, animCurve.size() - 1);
    const float s = animCurve[i] + (animCurve[j] - animCurve[i]) * (at - static_cast<float>(i));
    picture->gameObject().transform().SetLocalScale(Vec3(s));
  }
  // Closes a share of 2 * dt of the gap to 0.8; the cap of 1 keeps a long frame from overshooting.
  if (Image* b = background.get()) b->SetAlpha(b->color.w + (0.8f - b->color.w) * std::min(1.0f, 2 * dt));
}

void RewardManager::ShowReward() {
  // A window that took its rewards into the live one has nothing of its own.
  if (instance.get() != this) {
    Engine::Current().Destroy(&gameObject());
    return;
  }
  if (routineRunning_) StopRoutine(routine_);
  // Set before the start, so that an Announce that ends at once can leave it false.
  routineRunning_ = true;
  routine_ = StartRoutine(Announce(0.3f));
}

Routine RewardManager::Announce(float delay) {
  if (currentIndex >= static_cast<int>(listReward.size())) {
    routineRunning_ = false;
    Engine::Current().Destroy(&gameObject());
    co_return;
  }
  co_await WaitSeconds{delay};
  animTime = 0;
  co_await WaitSeconds{0.01f};
  if (GameObject* w = window.get()) w->SetActive(true);
  ++shownCount;
  if (SoundsManager* s = SoundsManager::instance.get()) s->PlaySound(SoundsManager::SoundType::REWARD);
  const Reward reward = listReward[static_cast<size_t>(currentIndex)];
  // No wait follows, so from here on there is no routine left for ShowReward or OnDestroy to stop.
  routineRunning_ = false;
  if (reward.type != "ship") co_return;
  if (Text* t = textTitle.get()) t->text = "You have unlocked a new ship:";
  if (Text* t = textName.get()) t->text = DisplayName(reward.id);
  if (Image* picture = img.get())
    for (const auto& [id, look] : dicShips_)
      if (id == reward.id && look.get()) {
        picture->sprite = look.get()->sprite;
        picture->color = look.get()->color;
      }
  // Unlock and selection are stored before the ship, the experience bar and the buttons are
  // refreshed, because the choice of Play button depends on the stored state.
  PlayerPrefsManager::SetShipUnlocked(reward.id, true);
  PlayerPrefsManager::SetSelectedShip(reward.id);
  if (MenuShipSpawner* spawner = MenuShipSpawner::instance.get()) spawner->Spawn();
  if (UIManager* ui = UIManager::instance.get()) ui->SetXpSlider(reward.id);
  // The vessel buttons follow: the won vessel highlighted, with its Play button.
  if (ButtonManager* buttons = ButtonManager::instance.get()) buttons->SelectLastShipSelected();
}

void RewardManager::ShowNextReward() {
  ++currentIndex;
  if (GameObject* w = window.get()) w->SetActive(false);
  if (Image* b = background.get()) b->SetAlpha(0);
  ShowReward();
}

BM_REGISTER_COMPONENT(RewardManager)

}  // namespace bm
