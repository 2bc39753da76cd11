#pragma once
// The options panel, in the menu and in the game's pause window: graphics quality,
// the on-screen control layout and three volumes. It loads the stored settings
// into its controls, writes them back when it is hidden, and applies the quality.
// Beside them, the instruments feed to a chart plotter: on or off, to the stored
// address, taking effect at once; the address is typed into its field.
#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"

namespace bm {

class Image;
class InputField;
class Slider;
class Text;

class OptionsManager : public Component {
  BM_COMPONENT(OptionsManager)
 public:
  struct Toggle {
    bool isOn = false;
  };
  std::vector<Toggle> graphicsToggles;    // one per quality level, in level order
  std::vector<Toggle> controllerToggles;  // one per control layout
  float soundSlider = 1, musicSlider = 1, effectsSlider = 1;  // master, music, effects, 0..1
  int graphicIndex = 0;
  int controllerIndex = 0;
  int controllerLayouts = 2;

  template <class V>
  void VisitFields(V& v) {
    v("controllerLayouts", controllerLayouts, Range{1, 8});
    v("graphicsMarks", graphicsMarks);
    v("controllerMarks", controllerMarks);
    v("soundControl", soundControl);
    v("musicControl", musicControl);
    v("effectsControl", effectsControl);
    v("nmeaMark", nmeaMark);
    v("nmeaAddressText", nmeaAddressText);
    v("nmeaAddressField", nmeaAddressField);
    v("nmeaStatusText", nmeaStatusText);
  }

  void Awake() override;
  void OnDisable() override { SaveOptions(); }

  void LoadOptions();
  void SaveOptions();
  // A slider moved: 0 master, 1 music, 2 effects; heard at once.
  void SoundValueChanged(int index);
  // A toggle chosen on the panel: that one on, the others of its group off.
  void ChooseGraphics(int index);
  void ChooseController(int index);
  // A volume slider dragged to `value` (0 master, 1 music, 2 effects), heard at once.
  void SetVolume(int index, float value);
  // The volume buttons beside each slider: by `step` within 0..1, heard at once.
  void StepVolume(int index, float step);
  // The feed's switch: on starts sending to the stored address (a bad one leaves it
  // off and says why), off stops it; the choice is stored.
  void ToggleNmeaFeed();
  // An address typed into the field: stored (and sent to at once while the feed
  // is on) when it is a plotter's on this computer or the local network;
  // otherwise the stored one stays and the status line says what to type.
  void TypeNmeaAddress(const std::string& typed);
  void Update() override;

  // The panel's look: a mark on the chosen toggle of each group; the volume sliders.
  std::vector<Ref<Image>> graphicsMarks, controllerMarks;
  Ref<Slider> soundControl, musicControl, effectsControl;
  Ref<Image> nmeaMark;
  Ref<Text> nmeaAddressText, nmeaStatusText;  // the address shown, when it cannot be typed
  Ref<InputField> nmeaAddressField;

  // The feed as the panel shows it.
  bool nmeaFeedOn = false;
  std::string nmeaAddress, nmeaStatus;

 private:
  void EnsureToggles();
  void ShowNmeaFeed(const std::string& problem = {});
  float* VolumeSlider(int index);
};

}  // namespace bm
