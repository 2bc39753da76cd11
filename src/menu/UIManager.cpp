/*
 * Runs the main menu from its first fade-in to the load of the game scene. Awake restores the
 * stored mission and mode and registers the named operations through which the buttons reach the
 * methods here; Start opens the main window, subscribes to the fades and hands over to the
 * rewards. Setters such as SetXpSlider and SetupPortItems only store targets, and Update moves the
 * bars and the medal towards them frame by frame. The Play buttons depend on gameMode and on the
 * selected vessel, so a change of window or mode refreshes them through ButtonManager.
 */
#include "menu/UIManager.h"

#include <algorithm>

#include "audio/SoundsManager.h"
#include "camera/CameraController.h"
#include "camera/FadeTransition.h"
#include "catalogue/MissionItem.h"
#include "menu/ButtonManager.h"
#include "menu/MenuSettings.h"
#include "menu/OptionsManager.h"
#include "menu/PortItem.h"
#include "menu/RewardManager.h"
#include "persistence/PlayerPrefsManager.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Operations.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "weather/WeatherSystem.h"

namespace bm {

namespace {

// Limits the selected mission to the indices 0 to 19, and is the unlocked count below which Start
// hides the new-missions message.
constexpr int kAllMissions = 20;

void SetVisible(const Ref<GameObject>& obj, bool visible) {
  if (GameObject* go = obj.get()) go->SetActive(visible);
}

SoundsManager* Sounds() { return SoundsManager::instance.get(); }

bool IsStandardShip(std::string_view id) {
  const auto& ships = PlayerPrefsManager::kStandardShips;
  return std::find(ships.begin(), ships.end(), id) != ships.end();
}

}  // namespace

// Picks the tier by experience and reports a pop when the previous value lay below that tier. With
// xp 4500 and previousXP 3900 the result is tier 2, range 4001 to 10000, with a pop; from 4200 to
// 4500 there is none. Exactly 10000 still belongs to tier 2.
XpTier XpTierFor(int xp, float previousXP) {
  if (xp < 2000) return {0, 0, 2000, false};
  if (xp < 4000) return {1, 2001, 4000, previousXP < 2000};
  if (xp <= 10000) return {2, 4001, 10000, previousXP < 4000};
  return {3, 10001, 20000, previousXP <= 10000};
}

void UIManager::Awake() {
  instance = this;
  FadeTransition::FadeIN(2, "", FadeType::CAM);
  // The newest unlocked mission is the one selected, within the catalogue.
  const int unlocked = PlayerPrefsManager::UnlockedMission();
  // The stored count starts at one and the selection at zero: 5 unlocked selects index 4, 0 is
  // held at index 0 and 25 at index 19.
  PlayerPrefsManager::SetSelectedMission(std::clamp(unlocked - 1, 0, kAllMissions - 1));
  gameMode = PlayerPrefsManager::GameModeSelected() == 1 ? GameMode::FREE_SAILING : GameMode::MISSION;
  RegisterOperations();
}

// What the menu's buttons call by name; keys and gamepad press the same buttons.
void UIManager::RegisterOperations() {
  using A = const OperationArg&;
  // Looks a window up by its object name. An unknown name gives null, which the ShowWindow
  // operation ignores; passing it on would close every listed window.
  auto window = [this](const std::string& name) -> GameObject* {
    for (const auto& w : listObjWindow)
      if (w.get() && w.get()->name == name) return w.get();
    return nullptr;
  };
  // Looked up at each call rather than once, so the operations do nothing while no options manager
  // is set.
  auto options = [this] { return optionsManager.get(); };
  const std::pair<const char*, Operation> ops[] = {
      {"ShowWindow", [this, window](A a) { if (GameObject* w = window(a.text)) ShowWindow(w); }},
      {"Play", [this](A) { LoadScene(); }},
      {"SetGameMode", [this](A a) { SetGameMode(a.Int()); }},
      {"SelectMission", [](A a) { if (auto* b = ButtonManager::instance.get()) b->SelectedMission(a.Int()); }},
      {"SelectVessel", [](A a) {
         if (auto* b = ButtonManager::instance.get()) b->SelectVesselDelayed(FindGameObject(a.text));
       }},
      {"SelectPort", [this](A a) {
         // Compares the full stored name, id and region together, so ports that share an id in
         // different regions stay distinct.
         for (const auto& p : listPorts)
           if (p.get() && p.get()->StoredName() == a.text) SelectPortItem(p.get());
       }},
      {"UnselectAll", [this](A) { UnselectAll(); }},
      {"GoToStoreLink", [this](A) { GoToStoreLink(); }},
      {"ExitGame", [this](A) { ExitGame(); }},
      {"ClickSound", [this](A a) { ClickSound(a.Int()); }},
      {"ShowNextReward", [](A) { if (auto* r = RewardManager::instance.get()) r->ShowNextReward(); }},
      {"ChooseGraphics", [options](A a) { if (auto* o = options()) o->ChooseGraphics(a.Int()); }},
      {"ChooseController", [options](A a) { if (auto* o = options()) o->ChooseController(a.Int()); }},
      {"MasterVolume", [options](A a) { if (auto* o = options()) o->StepVolume(0, a.Float()); }},
      {"MusicVolume", [options](A a) { if (auto* o = options()) o->StepVolume(1, a.Float()); }},
      {"EffectsVolume", [options](A a) { if (auto* o = options()) o->StepVolume(2, a.Float()); }},
      {"SetMasterVolume", [options](A a) { if (auto* o = options()) o->SetVolume(0, a.Float()); }},
      {"SetMusicVolume", [options](A a) { if (auto* o = options()) o->SetVolume(1, a.Float()); }},
      {"SetEffectsVolume", [options](A a) { if (auto* o = options()) o->SetVolume(2, a.Float()); }},
      {"ToggleNmeaFeed", [options](A) { if (auto* o = options()) o->ToggleNmeaFeed(); }},
  };
  for (const auto& [name, op] : ops) Operations::Register(*this, name, op);
}

void UIManager::Start() {
  for (const auto& w : listObjWindow)
    if (w.get() && w.get()->name == "Main") ShowWindow(w.get());
  if (WeatherSystem* weather = WeatherSystem::instance.get()) {
    weather->SetWeather(WeatherSystem::Weather::PARTLY_CLOUDY);
    weather->SetTime(16, false);
  }
  // The callbacks capture this, so OnDestroy has to remove them under the same key before the menu
  // goes away.
  FadeTransition::onDoneFadeIN.Subscribe(this, [this](const std::string& tag) { FadeInDone(tag); });
  FadeTransition::onDoneFadeOUT.Subscribe(this, [this](const std::string& tag) { FadeOutDone(tag); });
  if (OptionsManager* options = optionsManager.get()) options->LoadOptions();
  if (SoundsManager* s = Sounds()) s->PlaySound(SoundsManager::SoundType::MUSIC);
  if (PlayerPrefsManager::UnlockedMission() < kAllMissions) SetVisible(newMissionsMsgObj, false);
  SetupPortItems();
  // A reward window that already exists brings its own list and goes first; the catch-up for
  // earlier missions runs only when there is none.
  if (RewardManager* rewards = RewardManager::instance.get()) rewards->ShowReward();
  else VerifyRewards();
}

void UIManager::OnDestroy() {
  FadeTransition::onDoneFadeIN.Unsubscribe(this);
  FadeTransition::onDoneFadeOUT.Unsubscribe(this);
  // Awake overwrites the instance, so a newer menu may already hold it and must not be cleared
  // here.
  if (instance.get() == this) instance.reset();
}

void UIManager::Update() {
  const float dt = Time::deltaTime();
  if (Slider* bar = xpSlider.get()) {
    // Eases towards xpTarget by a share of 10 * dt: from 0 to 1000 at 0.016 s the first step is
    // 160. The clamp stops the bar at the tier's end when the experience lies beyond it.
    bar->value = std::clamp(bar->value + (xpTarget - bar->value) * std::min(1.0f, 10 * dt), bar->minValue, bar->maxValue);
  }
  medalScale_ = MoveTowards(medalScale_, Vec3(1), 10 * dt);
  if (Image* medal = medalImg.get()) medal->gameObject().transform().SetLocalScale(medalScale_);

  // Rolls once per seagullSoundRate seconds with a chance of one in five, so at the default of 5 a
  // cry comes about every 25 seconds on average.
  seagullSoundTime += dt;
  if (seagullSoundTime >= seagullSoundRate) {
    seagullSoundTime = 0;
    if (Random::Range(0, 100) < 20)
      if (SoundsManager* s = Sounds())
        s->PlaySound(Random::Range(0, 2) == 0 ? SoundsManager::SoundType::SEAGULL_01 : SoundsManager::SoundType::SEAGULL_02);
  }

  // Escape in a text field puts its text back; it does not leave the window.
  if ((Input::GetKeyDown(KeyCode::Escape) && !Input::TextEntry()) || Input::GetPadButtonDown(PadButton::B)) {
    // A reward on show is answered first; the menu's windows lie behind it.
    if (!(RewardManager::instance.get() && RewardManager::instance.get()->shown()))
      ShowWindow(IsShown(mainObj) ? exitObj.get() : mainObj.get());
  }

  // ShowWindow sets this bar to 0, so it fills up afresh each time a window is opened.
  if (Slider* bar = portUnlockedProgress.get())
    bar->value += (portProgress - bar->value) * std::min(1.0f, 5 * dt);
}

// Reads the object's own active flag; a missing object counts as hidden.
bool UIManager::IsShown(const Ref<GameObject>& obj) const { return obj.get() && obj.get()->activeSelf(); }

// A reward on show takes precedence over the windows behind it. The result is empty when no listed
// window is active.
std::string UIManager::OpenWindowName() const {
  if (RewardManager* r = RewardManager::instance.get(); r && r->shown()) return "Reward";
  for (const auto& w : listObjWindow)
    if (IsShown(w)) return w.get()->name;
  return "";
}

// Closes the other listed windows, then opens obj; null closes them all. A window has to be in
// listObjWindow for a later call to close it. The one being opened is skipped in the loop, so it
// is not switched off and on again if it is already open.
void UIManager::ShowWindow(GameObject* obj) {
  if (Slider* bar = portUnlockedProgress.get()) bar->value = 0;
  for (const auto& w : listObjWindow)
    if (w.get() && w.get() != obj) w.get()->SetActive(false);
  if (!obj) return;
  obj->SetActive(true);
  if (ButtonManager* buttons = ButtonManager::instance.get()) buttons->SelectLastShipSelected();
  // For a standard vessel the main window sets the Play button straight from the mode. Other
  // vessels keep what the button refresh above chose, which may be the locked one.
  if (obj == mainObj.get() && IsStandardShip(PlayerPrefsManager::SelectedShip())) {
    SetVisible(playObj, gameMode == GameMode::MISSION);
    SetVisible(playFreeSailingObj, gameMode == GameMode::FREE_SAILING);
  }
}

// Index 1 means free sailing and every other value means missions. The field is set before the
// buttons are refreshed, because EnablePlayButton and EnablePlayLockedButton read it.
void UIManager::SetGameMode(int index) {
  gameMode = index == 1 ? GameMode::FREE_SAILING : GameMode::MISSION;
  PlayerPrefsManager::SetGameModeSelected(index == 1 ? 1 : 0);
  // The stored vessel decides the Play button: a reward vessel not yet won keeps
  // the locked one in either mode.
  if (ButtonManager* buttons = ButtonManager::instance.get()) buttons->SelectLastShipSelected();
  else EnablePlayButton(true);
}

void UIManager::ShowModeParts(bool freeSailing) {
  SetVisible(scrollMissionsObj, !freeSailing);
  SetVisible(textMissionTitleObj, !freeSailing);
  SetVisible(missionInfoObj, !freeSailing);
  // Only hidden here; going back to missions does not show the message again.
  if (freeSailing) SetVisible(newMissionsMsgObj, false);
  SetVisible(portsMapObj, freeSailing);
  // Mark 0 belongs to missions and mark 1 to free sailing: with freeSailing false, i = 0 compares
  // false == false and is shown, while i = 1 is hidden.
  for (size_t i = 0; i < modeMarks.size(); ++i) SetVisible(modeMarks[i], (i == 1) == freeSailing);
  if (RectTransform* exp = expRectTransform.get()) exp->anchoredPosition = freeSailing ? Vec2(0, -72) : Vec2(0);
}

// At most one of the three Play buttons is left visible, and the locked one is hidden whatever
// active is. Passing false therefore hides them all.
void UIManager::EnablePlayButton(bool active) {
  const bool free = gameMode == GameMode::FREE_SAILING;
  SetVisible(playObj, !free && active);
  SetVisible(playFreeSailingObj, free && active);
  SetVisible(playLockedObj, false);
  ShowModeParts(free);
}

// The counterpart of EnablePlayButton: both normal buttons are hidden even when active is false,
// so of the two methods the one called last decides what is seen.
void UIManager::EnablePlayLockedButton(bool active) {
  SetVisible(playLockedObj, active);
  SetVisible(playObj, false);
  SetVisible(playFreeSailingObj, false);
  ShowModeParts(gameMode == GameMode::FREE_SAILING);
}

void UIManager::UpdateMissionInfo(const MissionItem& item) {
  if (Text* t = textMissionTitle.get()) t->text = item.name;
  if (Text* t = textMissionInfo.get()) t->text = item.info;
  if (Text* t = textMissionXP.get()) t->text = "+ " + std::to_string(item.xp) + " xp";
}

// Points the experience display at a vessel. Text, medal and range change at once, while the bar
// only receives a target and is moved there by Update. A change of vessel empties the bar and
// enlarges the medal, which Update then shrinks back to normal size.
void UIManager::SetXpSlider(const std::string& shipName) {
  Slider* bar = xpSlider.get();
  if (shipName != previousShipName) {
    if (bar) bar->value = 0;
    medalScale_ = Vec3(3);
  }
  const int xp = PlayerPrefsManager::GetShipXP(shipName);
  const XpTier tier = XpTierFor(xp, previousXP);
  if (bar) {
    // The range is set before the value is fitted into it. For a new vessel with 4500 xp the bar
    // goes from 0 to the tier's minimum of 4001, and Update then eases it up to 4500.
    bar->minValue = tier.minimum;
    bar->maxValue = tier.maximum;
    bar->value = std::clamp(bar->value, tier.minimum, tier.maximum);
  }
  // The picture and name lists may be shorter than the four tiers; a tier without an entry keeps
  // the previous look or text.
  if (Image* medal = medalImg.get(); medal && tier.index < static_cast<int>(metalSprites.size()))
    if (const Image* look = metalSprites[tier.index].get()) medal->color = look->color;
  if (Text* t = textMedal.get(); t && tier.index < static_cast<int>(medalNames.size())) t->text = medalNames[tier.index];
  if (Text* t = textShipName.get()) t->text = std::to_string(xp) + " xp";
  if (tier.pops) medalScale_ = Vec3(3);
  // Stored only after XpTierFor has compared against the old value; storing it earlier would mean
  // the medal never pops for a new tier.
  previousXP = static_cast<float>(xp);
  previousShipName = shipName;
  xpTarget = static_cast<float>(xp);
}

// Gives players the vessels for missions they completed without receiving them. The stored flag
// makes it a single run until something sets it back to 0.
void UIManager::VerifyRewards() {
  if (PlayerPrefsManager::RewardOldPlayers() != 0) return;
  PlayerPrefsManager::SetRewardOldPlayers(1);
  ButtonManager* buttons = ButtonManager::instance.get();
  if (!buttons) return;
  // Missions below the newest unlocked one are the completed ones; the newest is
  // still to be sailed and has earned nothing.
  std::vector<Reward> rewards;
  // GetMissionItem reads the catalogue on first use and ends the walk at its size.
  const int completed = PlayerPrefsManager::UnlockedMission() - 1;
  // With 4 missions unlocked, completed is 3 and the walk covers the indices 0 to 2. With none
  // unlocked, completed is -1 and the loop does not run.
  for (int m = 0; m < completed; ++m) {
    const MissionItem* item = buttons->GetMissionItem(m);
    if (!item) break;
    // A vessel already won is not announced again (the catch-up runs again after
    // a cloud load brings progress from another device).
    if (item->reward != "NULL" && !item->reward.empty() && !PlayerPrefsManager::IsShipUnlocked(item->reward))
      rewards.push_back(Reward{"ship", item->reward});
  }
  if (rewards.empty()) return;
  auto window = Resources::LoadTemplate("RewardManager");
  if (!window) return;  // the resource store has named the missing template
  GameObject* created = Instantiate(*window);
  DontDestroyOnLoad(created);
  if (RewardManager* r = created->GetComponent<RewardManager>()) {
    // The list has to be filled before ShowReward, since a window with nothing left to announce
    // destroys itself.
    r->listReward = std::move(rewards);
    r->ShowReward();
  }
}

// Only starts the fade; the scene is loaded by FadeOutDone when the same tag comes back. The latch
// keeps further presses from starting a second fade.
void UIManager::LoadScene() {
  if (!canClickPlay) return;
  canClickPlay = false;
  FadeTransition::FadeOUT(2, "SceneLoad", FadeType::CANVAS_CAM);
}

void UIManager::FadeOutDone(const std::string& tag) {
  // Fades that carry another tag are ignored, so they cannot start the game.
  if (tag == "SceneLoad") Engine::Current().LoadScene("GameScene");
}

void UIManager::FadeInDone(const std::string&) {
  if (SoundsManager* s = Sounds()) s->PlaySound(SoundsManager::SoundType::SHIP_BELL);
  // The news comes first and is shown once. The rate window can appear only on a later fade-in,
  // with at least 5 missions unlocked and the rated flag still 0, so the two never open together.
  if (PlayerPrefsManager::NewsShowed() == 1) {
    if (PlayerPrefsManager::UnlockedMission() > 4 && PlayerPrefsManager::RearyRated() == 0) ShowWindow(rateObj.get());
  } else {
    ShowWindow(newsObj.get());
    PlayerPrefsManager::SetNewsShowed(1);
  }
}

void UIManager::GoToStoreLink() {
  PlayerPrefsManager::SetRearyRated(1);
  const std::string page = LoadMenuSettings().storePage;
  // OpenURL is tried only for a page that is set; an empty setting and a failed opening end in the
  // same warning.
  if (page.empty() || !Application::OpenURL(page)) LogWarning("menu: the store page (setting \"storePage\") is not opened");
}

void UIManager::ExitGame() { Application::Quit(); }

void UIManager::ClickSound(int index) {
  if (SoundsManager* s = Sounds()) s->PlayClick(index);
}

void UIManager::OnTouchArea(bool value) {
  if (CameraController* c = CameraController::instance.get()) c->isOnTouchArea = value;
}

void UIManager::PauseTime(bool pause) { Time::SetTimeScale(pause ? 1.0f : 0.0f); }

void UIManager::SetupPortItems() {
  int count = 0;
  for (const auto& ref : listPorts) {
    PortItem* p = ref.get();
    if (!p) continue;
    p->Setup();
    if (p->unlocked) {
      // Writes the state back, so a port marked as unlocked in its own data is stored as unlocked
      // too.
      PlayerPrefsManager::SetPortUnlocked(p->id);
      ++count;
    }
  }
  // Progress is the unlocked share of the list, so 3 of 12 give 0.25. Empty references still count
  // in the total, and an empty list gives 0 instead of dividing by zero.
  portProgress = listPorts.empty() ? 0.0f : static_cast<float>(count) / static_cast<float>(listPorts.size());
  if (RectTransform* info = portInfo.get()) info->anchoredPosition = kPortInfoOffScreen;
}

// Releases the old port before choosing the new one. If the new port is locked, Unselect leaves
// the old one highlighted and Select returns false, so portItemSelected stays as it was.
void UIManager::SelectPortItem(PortItem* portItem) {
  if (!portItem) return;
  if (PortItem* current = portItemSelected.get(); current && current != portItem) current->Unselect(*portItem);
  if (portItem->Select(portInfo.get(), textPortInfo.get())) portItemSelected = portItem;
}

// The reference is kept, but the dot has its default colour again, so choosing the same port
// afterwards runs the full selection.
void UIManager::UnselectAll() {
  if (PortItem* p = portItemSelected.get()) p->UnselectAll(portInfo.get());
}

BM_REGISTER_COMPONENT(UIManager)

}  // namespace bm
