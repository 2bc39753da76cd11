// The keys of the player's preferences: defaults, what each write stores, and
// which writes reach the disk at once.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "persistence/PlayerPrefsManager.h"
#include "persistence/PrefsFixture.h"

namespace bm {
namespace {

using P = PlayerPrefsManager;
using PlayerPrefsKeys = test::PrefsFixture;

// The unlocked mission counts from 1 and the selected one from 0, so a fresh store already points
// at the first open mission. No port is stored as unlocked, not even "Default", although a
// selected port is returned.
TEST_F(PlayerPrefsKeys, AFreshStoreReadsTheDefaults) {
  EXPECT_EQ(P::SelectedShip(), "greyhond");
  EXPECT_EQ(P::UnlockedMission(), 1);
  EXPECT_EQ(P::SelectedMission(), 0);
  EXPECT_EQ(P::MissionXP(), 0);
  EXPECT_EQ(P::GetShipXP("greyhond"), 0);
  EXPECT_FALSE(P::IsShipUnlocked("hadri"));
  EXPECT_FALSE(P::IsPortUnlocked("Default"));
  EXPECT_EQ(P::SelectedPort(), "Default_Europe");
  EXPECT_EQ(P::GameModeSelected(), 0);
  EXPECT_EQ(P::LoadedCloudData(), 0);
  EXPECT_EQ(P::RearyRated(), 0);
  EXPECT_EQ(P::NewsShowed(), 0);
  EXPECT_EQ(P::RewardOldPlayers(), 0);
  EXPECT_EQ(P::Graphic(), 0);
  EXPECT_EQ(P::Controller(), 0);
  EXPECT_EQ(P::SoundVolume(), 1.0f);
  EXPECT_EQ(P::MusicVolume(), 1.0f);
  EXPECT_EQ(P::EffectsVolume(), 1.0f);
  EXPECT_FALSE(Store().HasKey("shipXP_greyhond"));  // reading writes nothing
}

// One row of the write table. The type held in `stored` matters as much as its value: it decides
// which getter ValueIn uses.
struct WriteCase {
  const char* name;
  std::function<void()> write;
  std::string key;  // where the value lands
  StoreValue stored;
  // True if the value must be in the file as soon as the setter returns, false if it must still be
  // absent there.
  bool flushed;
};

// Reads `key` with the getter that fits the type of `like`, so that both sides compare as the same
// alternative. A missing key gives an empty optional rather than a default; otherwise a stored 0,
// as in "ShipLocked", would look the same as nothing stored.
std::optional<StoreValue> ValueIn(const KeyValueStore& store, const std::string& key,
                                  const StoreValue& like) {
  if (!store.HasKey(key)) return {};
  if (std::holds_alternative<std::int32_t>(like)) return store.GetInt(key, 0);
  if (std::holds_alternative<float>(like)) return store.GetFloat(key, 0);
  return store.GetString(key, "");
}

TEST_F(PlayerPrefsKeys, EachWriteLandsUnderItsKeyAndIsFlushed) {
  const WriteCase cases[] = {
      {"SelectedShip", [] { P::SetSelectedShip("derom"); }, "selectedShip_", "derom", true},
      {"UnlockedMission", [] { P::SetUnlockedMission(5); }, "unlockedMission", 5, true},
      {"SelectedMission", [] { P::SetSelectedMission(3); }, "selectedMission", 3, true},
      {"MissionXP", [] { P::SetMissionXP(250); }, "missionXP_", 250, true},
      {"ShipXP", [] { P::SetShipXP("isar_way", 30); }, "shipXP_isar_way", 30, true},
      {"ShipUnlocked", [] { P::SetShipUnlocked("hadri", true); }, "unlockedShip_hadri", 1, true},
      {"ShipLocked", [] { P::SetShipUnlocked("placy", false); }, "unlockedShip_placy", 0, true},
      {"PortUnlocked", [] { P::SetPortUnlocked("Default"); }, "unlockedPort_Default", 1, true},
      {"SelectedPort", [] { P::SetSelectedPort("Ocean_Europe"); }, "selectedPort_", "Ocean_Europe", true},
      {"GameModeSelected", [] { P::SetGameModeSelected(1); }, "gameModeSelected", 1, true},
      {"LoadedCloudData", [] { P::SetLoadedCloudData(1); }, "loadedData", 1, true},
      {"RearyRated", [] { P::SetRearyRated(1); }, "rearyRated", 1, true},
      {"NewsShowed", [] { P::SetNewsShowed(1); }, "newsShowed3", 1, true},
      {"RewardOldPlayers", [] { P::SetRewardOldPlayers(1); }, "rewardOldPlayers", 1, true},
      {"Graphic", [] { P::SetGraphic(2); }, "graphicIndex", 2, true},
      {"Controller", [] { P::SetController(1); }, "controllerIndex", 1, true},
      {"SoundVolume", [] { P::SetSoundVolume(0.5f); }, "soundVolume", 0.5f, true},
      {"MusicVolume", [] { P::SetMusicVolume(1.5f); }, "musicVolume", 1.5f, true},  // not clamped
      {"EffectsVolume", [] { P::SetEffectsVolume(0.0f); }, "effectsVolume", 0.0f, true},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The store is carried from row to row, so this proves that the value found below comes from
    // this row's write. It also means no two rows may share a key, which is why the locked and the
    // unlocked vessel differ.
    ASSERT_FALSE(Store().HasKey(c.key));
    c.write();
    EXPECT_EQ(ValueIn(Store(), c.key, c.stored), c.stored);
    // A second store read from the file sees only what was flushed, not what the first one holds
    // in memory.
    const auto onDisk = ValueIn(*OnDisk(), c.key, c.stored);
    if (c.flushed)
      EXPECT_EQ(onDisk, c.stored);
    else
      EXPECT_EQ(onDisk, std::nullopt);
  }
}

TEST_F(PlayerPrefsKeys, TheVoyageChosenSurvivesACrashTheMomentItIsChosen) {
  P::SetSelectedPort("Ocean_Europe");
  P::SetGameModeSelected(1);
  // The test never flushes by itself, so both values can only come back if their setters did.
  Restart();
  EXPECT_EQ(P::SelectedPort(), "Ocean_Europe");
  EXPECT_EQ(P::GameModeSelected(), 1);
  P::SetSelectedMission(4);
  P::SetSelectedShip("griffin");
  Restart();
  EXPECT_EQ(P::SelectedMission(), 4);
  EXPECT_EQ(P::SelectedShip(), "griffin");
}

// The setter adds to what is stored: 40 and 40 give 80. Callers pass the experience gained, not
// the new total.
TEST_F(PlayerPrefsKeys, ShipXPAddsUpPerVessel) {
  P::SetShipXP("greyhond", 40);
  P::SetShipXP("greyhond", 40);
  P::SetShipXP("derom", 5);
  EXPECT_EQ(P::GetShipXP("greyhond"), 80);
  EXPECT_EQ(Store().GetInt("shipXP_greyhond", 0), 80);
  EXPECT_EQ(P::GetShipXP("derom"), 5);
  EXPECT_EQ(OnDisk()->GetInt("shipXP_greyhond", 0), 80);
}

// The sum would pass the maximum by 30, which is undefined for a signed int, so the total has to
// stop at the maximum instead of wrapping to a negative one.
TEST_F(PlayerPrefsKeys, ShipXPStopsAtTheEndOfTheIntegerRange) {
  P::SetShipXP("greyhond", std::numeric_limits<int>::max() - 10);
  P::SetShipXP("greyhond", 40);
  EXPECT_EQ(P::GetShipXP("greyhond"), std::numeric_limits<int>::max());
}

// The flags are written straight into the store because the setters cannot produce 2 or -1. Both
// getters compare with exactly 1, so other non-zero values still mean locked.
TEST_F(PlayerPrefsKeys, OnlyAStoredOneUnlocks) {
  for (int stored : {0, 2, -1}) {
    Store().SetInt("unlockedShip_hadri", stored);
    Store().SetInt("unlockedPort_Default", stored);
    EXPECT_FALSE(P::IsShipUnlocked("hadri")) << stored;
    EXPECT_FALSE(P::IsPortUnlocked("Default")) << stored;
  }
  Store().SetInt("unlockedShip_hadri", 1);
  EXPECT_TRUE(P::IsShipUnlocked("hadri"));
  P::SetShipUnlocked("hadri", false);
  EXPECT_FALSE(P::IsShipUnlocked("hadri"));
  // The key still holds -1 from the last pass of the loop, so the setter must overwrite a value
  // and not just fill a gap.
  P::SetPortUnlocked("Default");
  EXPECT_TRUE(P::IsPortUnlocked("Default"));
}

TEST_F(PlayerPrefsKeys, ReadingNewsShowedDropsTheOlderNewsKeysWithoutFlushing) {
  Store().SetInt("newsShowed", 1);
  Store().SetInt("newsShowed2", 1);
  ASSERT_TRUE(Store().Flush());
  // The getter has a side effect: it removes both older keys from memory. Their stored 1 does not
  // carry over, so the current news still counts as not shown.
  EXPECT_EQ(P::NewsShowed(), 0);
  EXPECT_FALSE(Store().HasKey("newsShowed"));
  EXPECT_FALSE(Store().HasKey("newsShowed2"));
  EXPECT_TRUE(OnDisk()->HasKey("newsShowed2"));

  P::SetNewsShowed(1);  // the next flushed write takes the deletions along
  EXPECT_EQ(P::NewsShowed(), 1);
  auto disk = OnDisk();
  EXPECT_FALSE(disk->HasKey("newsShowed"));
  EXPECT_FALSE(disk->HasKey("newsShowed2"));
  EXPECT_EQ(disk->GetInt("newsShowed3", 0), 1);
}

// Records what each subscriber sees at the moment it is called, which shows whether the setter
// stored and flushed the value before notifying.
class VolumeEvent : public test::PrefsFixture {
 protected:
  struct Call {
    int subscriber;
    float read;     // through the getter, when called
    float on_disk;  // in a second store on the file, when called
    bool operator==(const Call&) const = default;
  };
  // The address of an element in `owners_` identifies the subscription; its value is unused. The
  // -1 marks a key that is not on disk yet.
  void Subscribe(int subscriber, float (*getter)()) {
    P::onVolumeChange.Subscribe(&owners_[subscriber], [this, subscriber, getter] {
      calls_.push_back({subscriber, getter(), OnDisk()->GetFloat(key_, -1.0f)});
    });
  }
  // The event is static and outlives the fixture, while the callbacks capture `this`, so they must
  // be gone before the fixture is.
  void TearDown() override {
    for (const int& owner : owners_) P::onVolumeChange.Unsubscribe(&owner);
    test::PrefsFixture::TearDown();
  }
  int owners_[2] = {};
  // Read when a callback runs, not when it subscribes, so it has to be set before the setter is
  // called.
  std::string key_;
  std::vector<Call> calls_;
};

TEST_F(VolumeEvent, EachVolumeSetterNotifiesEverySubscriberOnceInOrderAfterTheValueIsStored) {
  struct Setter {
    const char* key;
    void (*set)(float);
    float (*get)();
  };
  const Setter setters[] = {{"soundVolume", P::SetSoundVolume, P::SoundVolume},
                            {"musicVolume", P::SetMusicVolume, P::MusicVolume},
                            {"effectsVolume", P::SetEffectsVolume, P::EffectsVolume}};
  for (const Setter& s : setters) {
    SCOPED_TRACE(s.key);
    Subscribe(0, s.get);
    Subscribe(1, s.get);
    key_ = s.key;
    calls_.clear();
    // 0.25 differs from the default of 1 and from the -1 for a missing key, so a notification sent
    // too early would show up in either field. It is also exact in binary, so comparing with ==
    // works.
    s.set(0.25f);
    EXPECT_EQ(calls_, (std::vector<Call>{{0, 0.25f, 0.25f}, {1, 0.25f, 0.25f}}));
    // Each callback holds the getter of its own volume, so the next round needs new subscriptions.
    for (const int& owner : owners_) P::onVolumeChange.Unsubscribe(&owner);
  }
  // Writes that are not volumes must leave the event silent. The list is cleared because it still
  // holds the two calls of the last round.
  Subscribe(0, P::SoundVolume);
  calls_.clear();
  P::SetGraphic(1);
  P::SetController(1);
  P::SetSelectedShip("derom");
  EXPECT_TRUE(calls_.empty());
}

}  // namespace
}  // namespace bm
