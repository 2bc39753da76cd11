#pragma once
// The game's non-positional sounds. Only the requests the player's ship makes
// exist yet (counted, with the last sound asked for); channels and clip lists
// are filled in later.
#include "platform/core/ComponentRegistry.h"

namespace bm {

class SoundsManager : public Component {
  BM_COMPONENT(SoundsManager)
 public:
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

  int impactsRequested = 0;
  int soundsRequested = 0;
  SoundType lastSound = SoundType::DEFAULT;

  void Awake() override { instance = this; }
  void PlayImpact() { ++impactsRequested; }
  void PlaySound(SoundType soundType) {
    ++soundsRequested;
    lastSound = soundType;
  }
  void PauseSound(SoundType soundType) { lastPaused = soundType; }
  void PlayFinalMissionMusic(int index) { lastFinalMusic = index; }
  void PlayClick(int index) { lastClick = index; }
  void PlayWaypoint() { ++waypointSounds; }

  SoundType lastPaused = SoundType::DEFAULT;
  int lastFinalMusic = -1;
  int lastClick = -1;
  int waypointSounds = 0;
};

}  // namespace bm
