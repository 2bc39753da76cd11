#pragma once
// Every sound of the game that has no place in the world: music, ambience, the
// weather's loops and thunder, interface clicks and the effects (gulls, bell,
// horns, waypoint, impact, reward, alarms). Six channels on the manager's own
// object play clips picked from six lists by a sound type or an index. Each
// channel's volume is the player's settings, and for music, ambience and clicks
// also the brightness of the screen fade, so those go quiet with the picture.
//
// One manager serves the whole run (created from "Utils/SoundsManager" by the
// scene guard, kept across scenes); others reach it through `instance`.
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"

namespace bm {

class SoundsManager : public Component {
  BM_COMPONENT(SoundsManager)
 public:
  // The value 1 has two names: PlaySound reads it as the second gull, PauseSound
  // as all weather sound. No name has the value 11.
  enum class SoundType : int {
    SEAGULL_01 = 0,
    SEAGULL_02 = 1,
    SHIP_BELL = 2,
    MUSIC = 3,
    AMBIENT = 4,
    UI = 5,
    SHIP_HORN_01 = 6,
    SHIP_HORN_02 = 7,
    RAINY = 8,
    STORMY = 9,
    SNOWY = 10,
    WEATHER_GENERAL = 1,
    REWARD = 12,
    ALERT_01 = 13,
    ALERT_02 = 14,
    DEFAULT = 15,
  };

  static inline Ref<SoundsManager> instance;

  // Clip lists; the indices are fixed by the game (see the template).
  std::vector<AudioClipRef> listMusic;          // 0: the music loop
  std::vector<AudioClipRef> listAmbientSounds;  // 0 calm, 1 storm; weather loops 2 storm, 3 snow, 4 rain
  // 0, 1 gulls; 2 bell; 3 waypoint; 4 impact; 5, 6 first horn; 7 reward;
  // 8 first alarm; 9 second alarm (looped); 10 second horn
  std::vector<AudioClipRef> listEffects;
  std::vector<AudioClipRef> listClicks;
  std::vector<AudioClipRef> listWeatherEffects;  // thunder claps
  std::vector<AudioClipRef> finalMissionMusic;   // 0, 1 mission complete; 2 mission failed

  template <class V>
  void VisitFields(V& v) {
    v("listMusic", listMusic);
    v("listAmbientSounds", listAmbientSounds);
    v("listEffects", listEffects);
    v("listClicks", listClicks);
    v("listWeatherEffects", listWeatherEffects);
    v("finalMissionMusic", finalMissionMusic);
  }

  // The channels, made when the manager is created.
  Ref<AudioSource> asMusic, asAmbientSounds, asUISounds, asEffects, asWeather, asWeatherEffects;

  float currentFadeValue = 0;   // 1 - the fade's alpha; 0 without a fade
  float previousFadeValue = 0;  // the fade value at the last volume update it caused

  // What was asked of the manager, for the run summary and for tests of callers.
  int impactsRequested = 0;
  int soundsRequested = 0;
  SoundType lastSound = SoundType::DEFAULT;
  SoundType lastPaused = SoundType::DEFAULT;
  int lastFinalMusic = -1;
  int lastClick = -1;
  int waypointSounds = 0;

  void PlaySound(SoundType soundType);
  void PauseSound(SoundType soundType);
  void PlayFinalMissionMusic(int index);
  void PlayImpact();
  void PlayClick(int index);
  void PlayWeatherEffect(int index);
  void PlayWaypoint();
  void UpdateVolume();

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  // Puts list[index] on the channel and plays it; silence (reported once) when the
  // list has no such clip.
  void PlayFrom(AudioSource& channel, const std::vector<AudioClipRef>& list, int index, const char* listName);
  void ReportMissing(const char* listName, int index);
  std::vector<std::string> reportedMissing_;
  bool volumesSet_ = false;
};

}  // namespace bm
