// The cloud snapshot: which keys it carries, its exact bytes (also read back by an
// independent JSON parser), and the merge that never overwrites the device's progress.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdio>

#include "persistence/PlayerPrefsManager.h"
#include "persistence/PlayerPrefsSnapshot.h"
#include "persistence/PrefsFixture.h"
#include "store/CapturedLog.h"
#include "support/RunCommand.h"

namespace bm {
namespace {

using P = PlayerPrefsManager;
using Bytes = std::vector<std::uint8_t>;

// UTF-16LE of ASCII text, written out by hand so the test does not share the encoder.
Bytes Utf16Le(std::string_view ascii) {
  Bytes bytes;
  for (char c : ascii) {
    bytes.push_back(static_cast<std::uint8_t>(c));
    bytes.push_back(0);
  }
  return bytes;
}

class PlayerPrefsSnapshot : public test::PrefsFixture {
 protected:
  // The bytes as Python's own decoder and JSON parser read them, dumped compactly
  // (keys in the order they came); empty if Python refuses them.
  std::string ReadByPython(const Bytes& bytes) {
    const auto file = dir_ / "snapshot.bin";
    test::WriteFileBytes(file, std::string(bytes.begin(), bytes.end()));
    const std::string command =
        "PYTHONIOENCODING=utf-8 python3 -c \"import json,sys; b=open(sys.argv[1],'rb').read(); "
        "assert not b.startswith(bytes([0xff,0xfe])), 'byte-order mark'; "
        "print(json.dumps(json.loads(b.decode('utf-16-le')), separators=(',',':'), "
        "ensure_ascii=False), end='')\" '" +
        file.string() + "'";
    std::string out;
    return bm::testing::RunCommand(command, &out) == 0 ? out : "";
  }
};

TEST_F(PlayerPrefsSnapshot, CoversMissionProgressAndTheStandardShipsInOrder) {
  const std::vector<PlayerPrefDef> expected = {
      {"unlockedMission", "int"},      {"shipXP_greyhond", "int"},    {"shipXP_derom", "int"},
      {"shipXP_griffin", "int"},       {"shipXP_emma_jearsk", "int"}, {"shipXP_rms_tatinic", "int"},
      {"shipXP_aa_veta", "int"},       {"shipXP_isar_way", "int"},    {"shipXP_placy", "int"},
      {"shipXP_silver_lining", "int"}, {"shipXP_serendipity", "int"}};
  EXPECT_EQ(P::GetAllPossibleKeys(), expected);
}

TEST_F(PlayerPrefsSnapshot, BytesOfAnEmptyStore) {
  const std::string text = R"({"intPrefs":[],"stringPrefs":[],"floatPrefs":[]})";
  const Bytes bytes = P::GetPlayerPrefsBytes();
  EXPECT_EQ(bytes, Utf16Le(text));
  EXPECT_EQ(ReadByPython(bytes), text);
}

TEST_F(PlayerPrefsSnapshot, BytesCarryOnlyTheCoveredKeysThatExistInKeyListOrder) {
  P::SetShipXP("greyhond", 150);  // written before the mission count, listed after it
  P::SetUnlockedMission(3);
  P::SetShipXP("hadri", 70);  // not a standard ship
  P::SetSelectedShip("greyhond");
  P::SetSoundVolume(0.5f);
  P::SetShipUnlocked("hadri", true);
  const std::string text =
      R"({"intPrefs":[{"key":"unlockedMission","value":3},{"key":"shipXP_greyhond","value":150}],)"
      R"("stringPrefs":[],"floatPrefs":[]})";
  const Bytes bytes = P::GetPlayerPrefsBytes();
  ASSERT_GE(bytes.size(), 6u);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 6), (Bytes{0x7B, 0x00, 0x22, 0x00, 0x69, 0x00}));
  EXPECT_EQ(bytes, Utf16Le(text));
  EXPECT_EQ(ReadByPython(bytes), text);
}

TEST_F(PlayerPrefsSnapshot, TextsOutsideTheBasicPlaneAndFloatsSurviveTheEncoding) {
  AllPlayerPrefs prefs;
  prefs.intPrefs = {{"unlockedMission", -7}};
  prefs.stringPrefs = {{"selectedShip_", "Ærø ⚓ 🚢 \"quoted\""}};
  prefs.floatPrefs = {{"soundVolume", 0.3f}, {"musicVolume", 1e-40f}};
  const Bytes bytes = EncodePlayerPrefsSnapshot(prefs);
  const std::string python = ReadByPython(bytes);
  EXPECT_NE(python.find(R"({"key":"selectedShip_","value":"Ærø ⚓ 🚢 \"quoted\""})"),
            std::string::npos)
      << python;
  // 🚢 is U+1F6A2: a surrogate pair, low byte first.
  const Bytes pair = {0x3D, 0xD8, 0xA2, 0xDE};
  EXPECT_NE(std::search(bytes.begin(), bytes.end(), pair.begin(), pair.end()), bytes.end());

  const DecodedPlayerPrefs decoded = DecodePlayerPrefsSnapshot(bytes);
  ASSERT_TRUE(decoded.ok) << decoded.error;
  EXPECT_EQ(decoded.prefs, prefs);  // floats compare exactly
}

TEST_F(PlayerPrefsSnapshot, LoadingFillsOnlyMissingKeysAndDoesNotFlush) {
  Store().SetInt("unlockedMission", 2);
  ASSERT_TRUE(Store().Flush());
  P::LoadPlayerPrefsFromBytes(Utf16Le(
      R"({"intPrefs":[{"key":"unlockedMission","value":7},{"key":"shipXP_derom","value":90},)"
      R"({"key":"shipXP_derom","value":5}],"floatPrefs":[],"stringPrefs":[]})"));
  EXPECT_EQ(P::UnlockedMission(), 2);
  EXPECT_EQ(P::GetShipXP("derom"), 90);  // the first of two entries for a key
  EXPECT_FALSE(OnDisk()->HasKey("shipXP_derom"));
  P::SetLoadedCloudData(1);  // what the cloud load does next
  EXPECT_EQ(OnDisk()->GetInt("shipXP_derom", 0), 90);
}

// The cloud's merge keeps the larger of the device's and the cloud's progress,
// key by key, and fills what the device lacks.
TEST_F(PlayerPrefsSnapshot, TheCloudMergeKeepsTheLargerProgressOfEitherSide) {
  P::SetUnlockedMission(4);
  P::SetShipXP("greyhond", 500);
  P::SetShipXP("derom", 80);
  const auto merge = P::MergePlayerPrefsFromBytes(Utf16Le(
      R"({"intPrefs":[{"key":"unlockedMission","value":9},{"key":"shipXP_greyhond","value":300},)"
      R"({"key":"shipXP_derom","value":120},{"key":"shipXP_placy","value":40}],"stringPrefs":[],"floatPrefs":[]})"));
  EXPECT_TRUE(merge.applied);
  EXPECT_TRUE(merge.changed);
  EXPECT_EQ(P::UnlockedMission(), 9);
  EXPECT_EQ(P::GetShipXP("greyhond"), 500);
  EXPECT_EQ(P::GetShipXP("derom"), 120);
  EXPECT_EQ(P::GetShipXP("placy"), 40);
  // The same again changes nothing; bytes that are no snapshot are not applied.
  EXPECT_FALSE(P::MergePlayerPrefsFromBytes(P::GetPlayerPrefsBytes()).changed);
  EXPECT_FALSE(P::MergePlayerPrefsFromBytes(Bytes{}).applied);
}

TEST_F(PlayerPrefsSnapshot, ASnapshotFromOneDeviceFillsAFreshOne) {
  P::SetUnlockedMission(7);
  P::SetShipXP("serendipity", 1200);
  const Bytes bytes = P::GetPlayerPrefsBytes();
  SetStore(KeyValueStore::InMemory());
  P::LoadPlayerPrefsFromBytes(bytes);
  EXPECT_EQ(P::UnlockedMission(), 7);
  EXPECT_EQ(P::GetShipXP("serendipity"), 1200);
  EXPECT_FALSE(Store().HasKey("shipXP_greyhond"));
}

// Only the snapshot's own keys are taken, each brought into range; entries of the
// wrong shape and keys that are not mission progress or vessel experience (a
// setting, a selection, a flag) are left out and counted in one warning.
TEST_F(PlayerPrefsSnapshot, OnlyTheSnapshotsOwnKeysAreTakenAndTheirValuesClamped) {
  test::CapturedLog log;
  P::LoadPlayerPrefsFromBytes(Utf16Le(
      R"({"intPrefs":[{"key":"unlockedMission","value":"7"},{"key":"shipXP_derom","value":2.5},)"
      R"({"key":"shipXP_placy","value":4294967296},{"value":3},{"key":5,"value":3},7,)"
      R"({"key":"shipXP_griffin","value":12},{"key":"shipXP_aa_veta","value":-40},)"
      R"({"key":"loadedData","value":1},{"key":"rewardOldPlayers","value":1},{"key":"shipXP_hadri","value":9}],)"
      R"("floatPrefs":[{"key":"soundVolume","value":"loud"},{"key":"effectsVolume","value":1e300},)"
      R"({"key":"musicVolume","value":1}],)"
      R"("stringPrefs":[{"key":"selectedShip_","value":3},{"key":"selectedPort_","value":"Ocean_Europe"}]})"));
  EXPECT_EQ(P::GetShipXP("griffin"), 12);
  EXPECT_EQ(P::GetShipXP("aa_veta"), 0);
  for (const char* key : {"unlockedMission", "shipXP_derom", "shipXP_placy", "soundVolume", "effectsVolume",
                          "musicVolume", "selectedShip_", "selectedPort_", "loadedData", "rewardOldPlayers",
                          "shipXP_hadri"})
    EXPECT_FALSE(Store().HasKey(key)) << key;
  EXPECT_EQ(log.Lines(LogLevel::Warning, {"skipped 14 "}).size(), 1u);

  // "unlockedMission" between 1 and the last mission.
  for (const auto& [stored, expected] : {std::pair{0, 1}, {-5, 1}, {20, 20}, {21, 20}, {99, 20}}) {
    SetStore(KeyValueStore::InMemory());
    P::LoadPlayerPrefsFromBytes(
        Utf16Le(R"({"intPrefs":[{"key":"unlockedMission","value":)" + std::to_string(stored) + "}]}"));
    EXPECT_EQ(P::UnlockedMission(), expected) << stored;
  }
}

TEST_F(PlayerPrefsSnapshot, BytesThatAreNoSnapshotAreLoggedAndChangeNothing) {
  const std::string validText = R"({"intPrefs":[{"key":"unlockedMission","value":7}]})";
  Bytes oddLength = Utf16Le(validText);
  oddLength.push_back(0x20);
  const Bytes loneSurrogate = {0x7B, 0x00, 0x00, 0xD8, 0x7D, 0x00};
  Bytes utf8(validText.begin(), validText.end());
  if (utf8.size() % 2) utf8.push_back(' ');
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"empty", {}},
      {"odd length", oddLength},
      {"lone surrogate", loneSurrogate},
      {"UTF-8 text", utf8},
      {"not JSON", Utf16Le("unlockedMission=7")},
      {"truncated JSON", Utf16Le(validText.substr(0, validText.size() - 3))},
      {"a JSON list", Utf16Le(R"([{"key":"unlockedMission","value":7}])")},
      {"an object of something else", Utf16Le(R"({"unlockedMission":7})")},
      {"a member that is no list",
       Utf16Le(R"({"intPrefs":[{"key":"a","value":1}],"floatPrefs":{}})")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::CapturedLog log;
    EXPECT_NO_THROW(P::LoadPlayerPrefsFromBytes(c.bytes));
    EXPECT_EQ(log.Lines(LogLevel::Warning, {"cloud progress"}).size(), 1u);
    EXPECT_FALSE(Store().HasKey("unlockedMission"));
    EXPECT_FALSE(Store().HasKey("a"));
  }
}

}  // namespace
}  // namespace bm
