/*
 * Enabling the object stops game time; disabling it starts time again and saves the options, so
 * closing the window has to go through the active flag. The tab and question methods write only to
 * the HudImage and HudText fields, and Update carries those values to the drawn widgets each time
 * it runs. ShowAskWindow stores the pending action, which AskWindow later turns into a scene name.
 */
#include "menu/PauseManager.h"

#include "audio/SoundsManager.h"
#include "hud/HudManager.h"
#include "menu/OptionsManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace bm {

namespace {
void SetVisible(const Ref<GameObject>& obj, bool visible) {
  if (GameObject* go = obj.get()) go->SetActive(visible);
}
OptionsManager* HudOptions() {
  HudManager* hud = HudManager::instance.get();
  return hud ? hud->optionsManager.get() : nullptr;
}
}  // namespace

void PauseManager::OnEnable() {
  if (SoundsManager* s = SoundsManager::instance.get()) s->PauseSound(SoundsManager::SoundType::AMBIENT);
  Time::SetTimeScale(0);
  BtnOther();
}

// Sets the time scale to a fixed 1, not to the value it had when the window opened.
void PauseManager::OnDisable() {
  Time::SetTimeScale(1);
  if (SoundsManager* s = SoundsManager::instance.get()) s->PlaySound(SoundsManager::SoundType::AMBIENT);
  if (OptionsManager* options = HudOptions()) options->SaveOptions();
}

void PauseManager::BtnOther() {
  SetVisible(objOther, true);
  imgOther.color = enableColor;
  // The state is read back after the switch: with objOther missing this gives true, so the options
  // tab stays visible instead of an empty window. BtnOptions does the same the other way round.
  SetVisible(objOptions, !(objOther.get() && objOther.get()->activeSelf()));
  imgOptions.color = disableColor;
}

void PauseManager::BtnOptions() {
  SetVisible(objOptions, true);
  imgOptions.color = enableColor;
  SetVisible(objOther, !(objOptions.get() && objOptions.get()->activeSelf()));
  imgOther.color = disableColor;
}

void PauseManager::ShowAskWindow(const std::string& type) {
  askWindowType = type;
  if (type == "MainMenu") textAskWindow.text = "Exit do Main Menu?";
  else if (type == "Restart") textAskWindow.text = "Restart mission?";
  SetVisible(objAsk, true);
}

void PauseManager::AskWindow(int index) {
  if (index != 1) {
    SetVisible(objAsk, false);
    return;
  }
  if (!canClickAskWindow) return;
  // Latched on the first confirmation, so a second press cannot start another scene load.
  canClickAskWindow = false;
  if (OptionsManager* options = HudOptions()) options->SaveOptions();
  HudManager* hud = HudManager::instance.get();
  if (!hud) return;
  const std::string scene = askWindowType == "MainMenu" ? "MenuScene" : askWindowType == "Restart" ? "Restart" : "";
  if (scene.empty()) return;
  // The fade runs on game time: close the window first, which lets time run again,
  // or the fade would wait for ever at time scale 0.
  gameObject().SetActive(false);
  hud->LoadScene(scene);
}

void PauseManager::Update() {
  if (Text* t = askText.get()) t->text = textAskWindow.text;
  if (Image* i = headerOptions.get()) i->color = imgOptions.color;
  if (Image* i = headerOther.get()) i->color = imgOther.color;
}

BM_REGISTER_COMPONENT(PauseManager)

}  // namespace bm
