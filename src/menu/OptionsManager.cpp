/*
 * Keeps the panel's choices as plain values between the stored preferences and the widgets, which
 * Update refreshes from them. Volumes are stored as they change, but graphics and controller
 * choices reach the preferences only through SaveOptions, which runs when the panel is disabled.
 * LoadOptions therefore has to come first, or the initial values would be written over the stored
 * ones. The feed's switch and address act at once, and ShowNmeaFeed then rebuilds what is
 * displayed.
 */
#include "menu/OptionsManager.h"

#include "instruments/NmeaFeed.h"
#include "instruments/PlotterAddress.h"
#include "persistence/PlayerPrefsManager.h"
#include "platform/render/Display.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace bm {

namespace {
// An index outside the list turns every toggle off; LastOn then falls back to the current index,
// so saving keeps the former choice.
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

void OptionsManager::Awake() {
  EnsureToggles();
  if (InputField* field = nmeaAddressField.get()) {
    // The listener captures a Ref instead of this and checks it on each call, so it does not rely
    // on the panel still being there.
    Ref<OptionsManager> self = this;
    field->endEditListeners.push_back([self](const std::string& typed) {
      if (OptionsManager* options = self.get()) options->TypeNmeaAddress(typed);
    });
  }
}

// The panel may be loaded before it was ever shown (the HUD loads it on its
// first frame, with the pause window still closed).
void OptionsManager::EnsureToggles() {
  if (graphicsToggles.empty()) graphicsToggles.resize(Display::kQualityLevelCount);
  // The count is raised to at least 1 before the cast, since a negative one would become a huge
  // size.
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
  ShowNmeaFeed();
}

// The switch shows what is happening: on while a feed sends (also one asked for on
// the command line), and why not when the stored choice could not start one.
void OptionsManager::ShowNmeaFeed(const std::string& problem) {
  nmeaAddress = PlayerPrefsManager::NmeaAddress();
  const NmeaFeed* feed = RunningNmeaFeed();
  nmeaFeedOn = feed != nullptr;
  // A running feed comes first, then the caller's problem, then the last start error, which is
  // shown only while the stored switch is on.
  if (feed) nmeaStatus = "Sending to " + feed->url();
  else if (!problem.empty()) nmeaStatus = "Not sending: " + problem;
  else if (PlayerPrefsManager::NmeaFeedOn() && !LastNmeaFeedError().empty())
    nmeaStatus = "Not sending: " + LastNmeaFeedError();
  else nmeaStatus = "Off";
}

void OptionsManager::ToggleNmeaFeed() {
  if (nmeaFeedOn) {
    StopNmeaFeed();
    PlayerPrefsManager::SetNmeaFeedOn(false);
  } else {
    std::string error;
    const bool started = StartNmeaFeed(PlayerPrefsManager::NmeaAddress(), error) != nullptr;
    // The outcome is stored, not the wish. After a failure the stored switch is off, so without
    // the error passed on below ShowNmeaFeed would just say "Off".
    PlayerPrefsManager::SetNmeaFeedOn(started);
    if (!started) {
      ShowNmeaFeed(error);
      return;
    }
  }
  ShowNmeaFeed();
}

void OptionsManager::TypeNmeaAddress(const std::string& typed) {
  std::string error;
  const std::string url = PlotterAddress(typed, error);
  if (url.empty()) {
    // Comes before the status line because ShowNmeaFeed sets nmeaStatus itself. It also puts the
    // stored address back for display.
    ShowNmeaFeed();
    nmeaStatus = "Not stored: " + error;
    return;
  }
  PlayerPrefsManager::SetNmeaAddress(url);
  if (nmeaFeedOn) {
    // The feed is restarted to move it to the new address. If that fails the switch goes off, but
    // the new address stays stored.
    StopNmeaFeed();
    std::string refused;
    if (!StartNmeaFeed(url, refused)) {
      PlayerPrefsManager::SetNmeaFeedOn(false);
      ShowNmeaFeed(refused);
      return;
    }
  }
  ShowNmeaFeed();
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

// The numbering must match SoundValueChanged, because SetVolume passes the same index to both.
float* OptionsManager::VolumeSlider(int index) {
  switch (index) {
    case 0: return &soundSlider;
    case 1: return &musicSlider;
    case 2: return &effectsSlider;
    default: return nullptr;
  }
}

void OptionsManager::SetVolume(int index, float value) {
  float* slider = VolumeSlider(index);
  // NaN would pass through std::clamp unchanged, so it is dropped here. Infinities are dropped
  // too, while 1.3 becomes 1.
  if (!slider || !std::isfinite(value)) return;
  *slider = std::clamp(value, 0.0f, 1.0f);
  SoundValueChanged(index);
}

void OptionsManager::StepVolume(int index, float step) {
  // Snaps to tenths: 0.72 with a step of 0.1 gives 0.82, which rounds to 0.8. SetVolume clamps, so
  // stepping up from 1 stays at 1.
  if (float* slider = VolumeSlider(index)) SetVolume(index, std::round((*slider + step) * 10) / 10);
}

void OptionsManager::Update() {
  auto marks = [](std::vector<Ref<Image>>& images, const std::vector<Toggle>& toggles) {
    // A mark without a matching toggle is dimmed like one that is off.
    for (size_t i = 0; i < images.size(); ++i)
      if (Image* img = images[i].get()) img->color.w = i < toggles.size() && toggles[i].isOn ? 1.0f : 0.15f;
  };
  marks(graphicsMarks, graphicsToggles);
  marks(controllerMarks, controllerToggles);
  // The sliders show the values (loaded, or stepped by the buttons) without calling back.
  for (auto [control, value] :
       {std::pair{&soundControl, soundSlider}, {&musicControl, musicSlider}, {&effectsControl, effectsSlider}})
    if (Slider* s = control->get(); s && s->value != value) s->SetValue(value, false);
  if (Image* mark = nmeaMark.get()) mark->color.w = nmeaFeedOn ? 1.0f : 0.15f;
  if (InputField* field = nmeaAddressField.get()) {
    // Left alone while focused, or the stored address would overwrite the text being typed.
    if (!field->isFocused()) field->text = nmeaAddress;
  } else if (Text* t = nmeaAddressText.get()) {
    t->text = nmeaAddress;
  }
  if (Text* t = nmeaStatusText.get()) t->text = nmeaStatus;
}

// Only the toggles change here; the quality level is applied later, in SaveOptions.
void OptionsManager::ChooseGraphics(int index) { TurnOn(graphicsToggles, index); }
void OptionsManager::ChooseController(int index) { TurnOn(controllerToggles, index); }

BM_REGISTER_COMPONENT(OptionsManager)

}  // namespace bm
