/*
 * Stores each game fact under a string key in the process-wide store and turns the cloud-saved
 * part of it into a byte snapshot and back. Getters hand the store a default for a missing key,
 * while setters go through small helpers that write and then flush. GetAllPossibleKeys decides
 * both what a snapshot writes and what is accepted from one. ApplySnapshot decodes, filters and
 * merges into whichever store it is given, so the real store and a scratch copy follow the same
 * rules. Merging does not flush; that is left to the caller.
 */
#include "persistence/PlayerPrefsManager.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "persistence/PlayerPrefsSnapshot.h"
#include "platform/core/Log.h"
#include "platform/store/Store.h"

namespace bm {
namespace {

// These texts are the names already in players' stores, so changing one loses the value saved
// under it. The trailing underscore here, and in the mission experience and selected port keys,
// belongs to a whole key; only the constants named Prefix get an id appended.
constexpr std::string_view kSelectedShip = "selectedShip_";
constexpr std::string_view kUnlockedMission = "unlockedMission";
constexpr std::string_view kSelectedMission = "selectedMission";
constexpr std::string_view kMissionXP = "missionXP_";
constexpr std::string_view kShipXPPrefix = "shipXP_";
constexpr std::string_view kUnlockedShipPrefix = "unlockedShip_";
constexpr std::string_view kUnlockedPortPrefix = "unlockedPort_";
constexpr std::string_view kSelectedPort = "selectedPort_";
constexpr std::string_view kLoadedData = "loadedData";
constexpr std::string_view kRearyRated = "rearyRated";
constexpr std::string_view kGameModeSelected = "gameModeSelected";
constexpr std::string_view kNewsShowed = "newsShowed3";
constexpr std::string_view kOldNewsKeys[] = {"newsShowed", "newsShowed2"};
constexpr std::string_view kRewardOldPlayers = "rewardOldPlayers";
constexpr std::string_view kGraphic = "graphicIndex";
constexpr std::string_view kController = "controllerIndex";
constexpr std::string_view kSoundVolume = "soundVolume";
constexpr std::string_view kMusicVolume = "musicVolume";
constexpr std::string_view kEffectsVolume = "effectsVolume";
// Where the instruments feed goes ("udp://HOST:PORT"); empty: off. A setting of this
// device, so it stays out of the cloud snapshot.
constexpr std::string_view kNmeaAddress = "nmeaAddress";
constexpr std::string_view kNmeaFeed = "nmeaFeed";

// Key(kShipXPPrefix, "derom") gives "shipXP_derom". The id is not checked against the ship list,
// so an unknown one simply makes a key of its own.
std::string Key(std::string_view prefix, std::string_view id) {
  return std::string(prefix) + std::string(id);
}

int ReadInt(std::string_view key, int def) { return Store().GetInt(key, def); }

void WriteInt(std::string_view key, int value) {
  Store().SetInt(key, value);
  Store().Flush();
}

void WriteString(std::string_view key, std::string_view value) {
  Store().SetString(key, value);
  Store().Flush();
}

// The event is raised even when the volume equals the old one. It comes last because subscribers
// read the store again and must find the new value there.
void WriteVolume(std::string_view key, float volume) {
  Store().SetFloat(key, volume);
  Store().Flush();
  PlayerPrefsManager::onVolumeChange.Raise();
}

}  // namespace

std::string PlayerPrefsManager::SelectedShip() {
  return Store().GetString(kSelectedShip, "greyhond");
}
void PlayerPrefsManager::SetSelectedShip(std::string_view id) { WriteString(kSelectedShip, id); }
int PlayerPrefsManager::UnlockedMission() { return ReadInt(kUnlockedMission, 1); }
void PlayerPrefsManager::SetUnlockedMission(int value) { WriteInt(kUnlockedMission, value); }
int PlayerPrefsManager::SelectedMission() { return ReadInt(kSelectedMission, 0); }
void PlayerPrefsManager::SetSelectedMission(int index) { WriteInt(kSelectedMission, index); }
int PlayerPrefsManager::MissionXP() { return ReadInt(kMissionXP, 0); }
void PlayerPrefsManager::SetMissionXP(int xp) { WriteInt(kMissionXP, xp); }

int PlayerPrefsManager::GetShipXP(std::string_view id) {
  return ReadInt(Key(kShipXPPrefix, id), 0);
}

void PlayerPrefsManager::SetShipXP(std::string_view id, int value) {
  // Summed wide and clamped: experience that would pass the integer range stays at its end.
  const long long sum = static_cast<long long>(GetShipXP(id)) + value;
  // With 2147483600 stored, adding 100 gives 2147483700 in the wide sum and writes 2147483647. A
  // negative value lowers the experience and can take it below zero.
  WriteInt(Key(kShipXPPrefix, id),
           static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max())));
}

bool PlayerPrefsManager::IsShipUnlocked(std::string_view id) {
  return ReadInt(Key(kUnlockedShipPrefix, id), 0) == 1;
}
// Locking writes 0 instead of deleting the key, so the key stays present in the store.
void PlayerPrefsManager::SetShipUnlocked(std::string_view id, bool isUnlocked) {
  WriteInt(Key(kUnlockedShipPrefix, id), isUnlocked ? 1 : 0);
}
bool PlayerPrefsManager::IsPortUnlocked(std::string_view id) {
  return ReadInt(Key(kUnlockedPortPrefix, id), 0) == 1;
}
void PlayerPrefsManager::SetPortUnlocked(std::string_view id) {
  WriteInt(Key(kUnlockedPortPrefix, id), 1);
}

std::string PlayerPrefsManager::SelectedPort() {
  return Store().GetString(kSelectedPort, "Default_Europe");
}
void PlayerPrefsManager::SetSelectedPort(std::string_view portId) {
  WriteString(kSelectedPort, portId);
}
int PlayerPrefsManager::GameModeSelected() { return ReadInt(kGameModeSelected, 0); }
void PlayerPrefsManager::SetGameModeSelected(int mode) {
  WriteInt(kGameModeSelected, mode);
}

int PlayerPrefsManager::LoadedCloudData() { return ReadInt(kLoadedData, 0); }
void PlayerPrefsManager::SetLoadedCloudData(int value) { WriteInt(kLoadedData, value); }
int PlayerPrefsManager::RearyRated() { return ReadInt(kRearyRated, 0); }
void PlayerPrefsManager::SetRearyRated(int value) { WriteInt(kRearyRated, value); }

int PlayerPrefsManager::NewsShowed() {
  // The deletions are written out by whichever flush comes next, such as the one in SetNewsShowed.
  for (std::string_view old : kOldNewsKeys)
    if (Store().HasKey(old)) Store().DeleteKey(old);
  return ReadInt(kNewsShowed, 0);
}
void PlayerPrefsManager::SetNewsShowed(int value) { WriteInt(kNewsShowed, value); }

int PlayerPrefsManager::RewardOldPlayers() { return ReadInt(kRewardOldPlayers, 0); }
void PlayerPrefsManager::SetRewardOldPlayers(int value) { WriteInt(kRewardOldPlayers, value); }
// An empty stored address counts as none, so storing "" brings the default back.
std::string PlayerPrefsManager::NmeaAddress() {
  std::string url = Store().GetString(kNmeaAddress, "");
  return url.empty() ? std::string(kDefaultNmeaAddress) : url;
}
void PlayerPrefsManager::SetNmeaAddress(std::string_view url) { WriteString(kNmeaAddress, url); }
// A stored switch decides alone: 0 keeps the feed off even when an address is stored. Without a
// switch the raw address is read, not NmeaAddress(), whose default is never empty and would turn
// the feed on in a fresh store.
bool PlayerPrefsManager::NmeaFeedOn() {
  if (Store().HasKey(kNmeaFeed)) return ReadInt(kNmeaFeed, 0) == 1;
  return !Store().GetString(kNmeaAddress, "").empty();
}
void PlayerPrefsManager::SetNmeaFeedOn(bool on) { WriteInt(kNmeaFeed, on ? 1 : 0); }

int PlayerPrefsManager::Graphic() { return ReadInt(kGraphic, 0); }
void PlayerPrefsManager::SetGraphic(int index) { WriteInt(kGraphic, index); }
int PlayerPrefsManager::Controller() { return ReadInt(kController, 0); }
void PlayerPrefsManager::SetController(int index) { WriteInt(kController, index); }

float PlayerPrefsManager::SoundVolume() { return Store().GetFloat(kSoundVolume, 1.0f); }
void PlayerPrefsManager::SetSoundVolume(float volume) { WriteVolume(kSoundVolume, volume); }
float PlayerPrefsManager::MusicVolume() { return Store().GetFloat(kMusicVolume, 1.0f); }
void PlayerPrefsManager::SetMusicVolume(float volume) { WriteVolume(kMusicVolume, volume); }
float PlayerPrefsManager::EffectsVolume() { return Store().GetFloat(kEffectsVolume, 1.0f); }
void PlayerPrefsManager::SetEffectsVolume(float volume) { WriteVolume(kEffectsVolume, volume); }

// A new "int" key added here is saved and merged without further changes, with negative values
// raised to 0. A "string" or "float" key would need more: ApplySnapshot refuses those types and
// GetMergedPlayerPrefsBytes passes over them.
std::vector<PlayerPrefDef> PlayerPrefsManager::GetAllPossibleKeys() {
  std::vector<PlayerPrefDef> keys{{std::string(kUnlockedMission), "int"}};
  for (std::string_view ship : kStandardShips) keys.push_back({Key(kShipXPPrefix, ship), "int"});
  return keys;
}

std::vector<std::uint8_t> PlayerPrefsManager::GetPlayerPrefsBytes() {
  const KeyValueStore& store = Store();
  AllPlayerPrefs prefs;
  for (const PlayerPrefDef& def : GetAllPossibleKeys()) {
    // A key never stored is left out, not written with a default, so the snapshot tells "not set"
    // from a real 0.
    if (!store.HasKey(def.name)) continue;
    if (def.type == "int")
      prefs.intPrefs.push_back({def.name, store.GetInt(def.name, 0)});
    else if (def.type == "string")
      prefs.stringPrefs.push_back({def.name, store.GetString(def.name, "")});
    else if (def.type == "float")
      prefs.floatPrefs.push_back({def.name, store.GetFloat(def.name, 0.0f)});
  }
  return EncodePlayerPrefsSnapshot(prefs);
}

namespace {

// Neither rule lowers a stored value: FillMissing leaves present keys alone, Maximum may also
// raise them.
enum class MergeRule { FillMissing, Maximum };

// The value a snapshot entry may bring for that key: only the snapshot's own int
// keys, brought into range.
std::optional<int> AcceptedSnapshotInt(const IntPlayerPref& pref) {
  // A mission value of 57 becomes 20 and -3 becomes 1, so a snapshot cannot unlock past the last
  // step or leave no mission playable.
  if (pref.key == kUnlockedMission)
    return std::clamp(pref.value, 1, PlayerPrefsManager::kHighestUnlockedMission);
  for (const PlayerPrefDef& def : PlayerPrefsManager::GetAllPossibleKeys())
    if (def.name == pref.key && def.type == "int") return std::max(pref.value, 0);
  return std::nullopt;
}

// Applies a snapshot to `store` by the rule; logs what it refuses.
PlayerPrefsManager::SnapshotMerge ApplySnapshot(std::span<const std::uint8_t> bytes, MergeRule rule,
                                                KeyValueStore& store) {
  PlayerPrefsManager::SnapshotMerge merge;
  const DecodedPlayerPrefs decoded = DecodePlayerPrefsSnapshot(bytes);
  if (!decoded.ok) {
    LogWarning("cloud progress ignored: ", decoded.error);
    return merge;
  }
  merge.applied = true;
  // Starts from the entries the decoder itself skipped, so one warning covers both kinds.
  int refused = decoded.skipped;
  for (const IntPlayerPref& pref : decoded.prefs.intPrefs) {
    const std::optional<int> value = AcceptedSnapshotInt(pref);
    if (!value) {
      ++refused;
      continue;
    }
    // Filling a key counts as a change even if the value equals the getter's default. Under
    // Maximum, a stored 4 meeting a 7 becomes 7, while a 3 leaves it alone and reports no change.
    if (!store.HasKey(pref.key)) {
      store.SetInt(pref.key, *value);
      merge.changed = true;
    } else if (rule == MergeRule::Maximum && *value > store.GetInt(pref.key, 0)) {
      store.SetInt(pref.key, *value);
      merge.changed = true;
    }
  }
  // The snapshot carries no float or text keys; any there are not the game's to take.
  refused += static_cast<int>(decoded.prefs.floatPrefs.size() + decoded.prefs.stringPrefs.size());
  // Refused entries do not undo the rest: applied stays true even if nothing was accepted.
  if (refused > 0)
    LogWarning("cloud progress: skipped ", refused,
               " entries that are not mission progress or vessel experience, or have a value of the wrong type");
  return merge;
}

}  // namespace

void PlayerPrefsManager::LoadPlayerPrefsFromBytes(std::span<const std::uint8_t> bytes) {
  ApplySnapshot(bytes, MergeRule::FillMissing, Store());
}

// SaveCommitted flushes after a change; on the load path the flush comes with SetLoadedCloudData.
PlayerPrefsManager::SnapshotMerge PlayerPrefsManager::MergePlayerPrefsFromBytes(std::span<const std::uint8_t> bytes) {
  return ApplySnapshot(bytes, MergeRule::Maximum, Store());
}

// With mission 5 and 100 experience for a ship here, and 3 and 250 in the cloud, the result
// carries 5 and 250.
std::vector<std::uint8_t> PlayerPrefsManager::GetMergedPlayerPrefsBytes(std::span<const std::uint8_t> cloud) {
  // The snapshot's keys of the store, merged in a scratch store of their own.
  const std::unique_ptr<KeyValueStore> scratch = KeyValueStore::InMemory();
  const KeyValueStore& store = Store();
  for (const PlayerPrefDef& def : GetAllPossibleKeys())
    if (def.type == "int" && store.HasKey(def.name)) scratch->SetInt(def.name, store.GetInt(def.name, 0));
  // Empty bytes must not reach the decoder, which would log them as a bad snapshot. If other bytes
  // fail to decode, the scratch store keeps the device's values and the result holds those alone.
  if (!cloud.empty()) ApplySnapshot(cloud, MergeRule::Maximum, *scratch);  // none: never committed
  AllPlayerPrefs prefs;
  for (const PlayerPrefDef& def : GetAllPossibleKeys())
    if (def.type == "int" && scratch->HasKey(def.name)) prefs.intPrefs.push_back({def.name, scratch->GetInt(def.name, 0)});
  return EncodePlayerPrefsSnapshot(prefs);
}

}  // namespace bm
