#pragma once
// Every persistent fact of the game (progress, selections, experience, unlocked
// vessels and ports, settings, one-time flags) is read and written here, in the
// process-wide store. Each write is flushed at once: the selections that decide
// the next start (mode, port, vessel, mission) too, so a killed game starts again
// with the voyage last chosen.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/PlayerPrefRecords.h"
#include "platform/core/Event.h"

namespace bm {

using PlayerPrefsAction = Event<>::Handler;

class PlayerPrefsManager {
 public:
  PlayerPrefsManager() = delete;

  // The standard ship list, in its fixed order; the cloud snapshot carries their experience.
  static constexpr std::array<std::string_view, 10> kStandardShips = {
      "greyhond", "derom",    "griffin", "emma_jearsk",   "rms_tatinic",
      "aa_veta",  "isar_way", "placy",   "silver_lining", "serendipity"};

  // The result screen raises "unlockedMission" one step at a time and never past this.
  static constexpr int kHighestUnlockedMission = 20;

  // Raised after a volume has been stored and flushed; subscribers re-read the volumes.
  static inline Event<> onVolumeChange;

  static std::string SelectedShip();  // vessel id, "greyhond" by default
  static void SetSelectedShip(std::string_view id);
  static int UnlockedMission();  // missions 0 .. value-1 are playable; 1 by default
  static void SetUnlockedMission(int value);
  static int SelectedMission();
  static void SetSelectedMission(int index);
  static int MissionXP();  // experience the selected mission awards
  static void SetMissionXP(int xp);

  static int GetShipXP(std::string_view id);
  static void SetShipXP(std::string_view id, int value);  // adds `value` to the vessel's experience
  static bool IsShipUnlocked(std::string_view id);        // only a stored 1 counts
  static void SetShipUnlocked(std::string_view id, bool isUnlocked);
  static bool IsPortUnlocked(std::string_view id);  // only a stored 1 counts
  static void SetPortUnlocked(std::string_view id);

  static std::string SelectedPort();  // "<port>_<region>", "Default_Europe" by default
  static void SetSelectedPort(std::string_view portId);
  static int GameModeSelected();                         // 0 mission, 1 free sailing
  static void SetGameModeSelected(int mode);

  static int LoadedCloudData();
  static void SetLoadedCloudData(int value);
  static int RearyRated();
  static void SetRearyRated(int value);
  static int NewsShowed();  // also drops the keys of older news windows (unflushed)
  static void SetNewsShowed(int value);
  static int RewardOldPlayers();
  static void SetRewardOldPlayers(int value);
  // The instruments feed: where it sends ("udp://HOST:PORT", kDefaultNmeaAddress
  // when none is stored) and whether it is on (off by default; a store that holds
  // only an address, as older games wrote it, has it on).
  static constexpr std::string_view kDefaultNmeaAddress = "udp://127.0.0.1:10110";
  static std::string NmeaAddress();
  static void SetNmeaAddress(std::string_view url);
  static bool NmeaFeedOn();
  static void SetNmeaFeedOn(bool on);
  static int Graphic();
  static void SetGraphic(int index);
  static int Controller();
  static void SetController(int index);

  // Volumes 0 to 1 (stored unchanged when outside), 1 by default; each setter
  // raises onVolumeChange.
  static float SoundVolume();
  static void SetSoundVolume(float volume);
  static float MusicVolume();
  static void SetMusicVolume(float volume);
  static float EffectsVolume();
  static void SetEffectsVolume(float volume);

  // The keys the cloud snapshot covers: mission progress and each standard vessel's XP.
  static std::vector<PlayerPrefDef> GetAllPossibleKeys();
  // The snapshot of those keys the store holds (see PlayerPrefsSnapshot.h).
  static std::vector<std::uint8_t> GetPlayerPrefsBytes();
  // Fills in the keys the store lacks from a snapshot, never overwriting one and
  // not flushing. Bytes that are no snapshot (empty ones too) are logged and
  // change nothing. Only the snapshot's own keys are taken, each of its type, and
  // their values are brought into range ("unlockedMission" 1 to 20, experience 0
  // or more); anything else in the bytes is logged and left out.
  static void LoadPlayerPrefsFromBytes(std::span<const std::uint8_t> bytes);

  struct SnapshotMerge {
    bool applied = false;  // the bytes were a snapshot
    bool changed = false;  // a stored value went up (or a missing key was filled)
  };
  // The cloud's merge: like LoadPlayerPrefsFromBytes, and a key the store has
  // takes the larger of the two values, so progress made on either side stays.
  // Not flushed.
  static SnapshotMerge MergePlayerPrefsFromBytes(std::span<const std::uint8_t> bytes);
  // The snapshot the store would give after MergePlayerPrefsFromBytes(cloud),
  // leaving the store as it is (what a save commits before it applies the merge).
  static std::vector<std::uint8_t> GetMergedPlayerPrefsBytes(std::span<const std::uint8_t> cloud);
};

}  // namespace bm
