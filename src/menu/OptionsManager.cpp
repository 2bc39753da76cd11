#include "menu/OptionsManager.h"

#include "persistence/PlayerPrefsManager.h"
#include "platform/render/Display.h"

namespace bm {

namespace {
void TurnOn(std::vector<OptionsManager::Toggle>& toggles, int index) {
  for (size_t i = 0; i < toggles.size(); ++i) {
    toggles[i].isOn = false;
    if (static_cast<int>(i) == index) toggles[i].isOn = true;
  }
}
// The last toggle that is on; `current` when none is.
int LastOn(const std::vector<OptionsManager::Toggle>& toggles, int current) {
  int found = current;
  for (size_t i = 0; i < toggles.size(); ++i)
    if (toggles[i].isOn) found = static_cast<int>(i);
  return found;
}
}  // namespace

void OptionsManager::Awake() { EnsureToggles(); }

// The panel may be loaded before it was ever shown (the HUD loads it on its
// first frame, with the pause window still closed).
void OptionsManager::EnsureToggles() {
  if (graphicsToggles.empty()) graphicsToggles.resize(Display::kQualityLevelCount);
  if (controllerToggles.empty()) controllerToggles.resize(static_cast<size_t>(controllerLayouts < 1 ? 1 : controllerLayouts));
}

void OptionsManager::LoadOptions() {
  EnsureToggles();
  graphicIndex = PlayerPrefsManager::Graphic();
  controllerIndex = PlayerPrefsManager::Controller();
  soundSlider = PlayerPrefsManager::SoundVolume();
  musicSlider = PlayerPrefsManager::MusicVolume();
  effectsSlider = PlayerPrefsManager::EffectsVolume();
  TurnOn(graphicsToggles, graphicIndex);
  TurnOn(controllerToggles, controllerIndex);
  Display::SetQualityLevel(graphicIndex);
}

void OptionsManager::SaveOptions() {
  EnsureToggles();
  graphicIndex = LastOn(graphicsToggles, graphicIndex);
  controllerIndex = LastOn(controllerToggles, controllerIndex);
  PlayerPrefsManager::SetGraphic(graphicIndex);
  PlayerPrefsManager::SetController(controllerIndex);
  PlayerPrefsManager::SetSoundVolume(soundSlider);
  PlayerPrefsManager::SetMusicVolume(musicSlider);
  PlayerPrefsManager::SetEffectsVolume(effectsSlider);
  Display::SetQualityLevel(graphicIndex);
}

void OptionsManager::SoundValueChanged(int index) {
  switch (index) {
    case 0: PlayerPrefsManager::SetSoundVolume(soundSlider); break;
    case 1: PlayerPrefsManager::SetMusicVolume(musicSlider); break;
    case 2: PlayerPrefsManager::SetEffectsVolume(effectsSlider); break;
    default: break;
  }
}

void OptionsManager::ChooseGraphics(int index) { TurnOn(graphicsToggles, index); }
void OptionsManager::ChooseController(int index) { TurnOn(controllerToggles, index); }

BM_REGISTER_COMPONENT(OptionsManager)

}  // namespace bm
