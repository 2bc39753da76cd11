/*
 * Follows a voyage choice from the command line to the stored selections and on into a running
 * game. The parsing cases touch neither store nor game, the StoreVoyage cases read back what
 * PlayerPrefsManager then reports, and the run cases start the built program and judge it by exit
 * code and printed text. A refused choice yields a message, and a refused voyage leaves the
 * earlier one stored. Inside the store and run tests the calls build on each other, so their order
 * matters.
 */
#include <cstdio>

#include "app/CommandLine.h"
#include "scene/BootFixture.h"
#include "scene/VoyageChoice.h"
#include "store/TempDir.h"
#include "support/AssetsCopy.h"
#include "support/RunCommand.h"
#include "platform/store/KeyValueStore.h"

using namespace bm;
using bm::test::BootFixture;

namespace {

// "Default" lacks an underscore and "_Europe" has no name before it, so neither passes as a port
// id. A value may come as the next argument or after an equals sign. Mission numbers start at 1,
// and a mission excludes free sailing because the two select different game modes.
TEST(VoyageFlags, ReadAPortAMissionAndAVessel) {
  struct Case {
    std::vector<std::string> args;
    std::string port;
    std::optional<int> mission;
    std::string vessel;
    std::string error;  // part of the message; empty when accepted
  };
  const std::vector<Case> cases = {
      {{"--headless", "--free-sailing", "Default_Europe"}, "Default_Europe", {}, "", ""},
      {{"--free-sailing=Saltmarsh_NorthAmerica_02", "--vessel", "hadri"}, "Saltmarsh_NorthAmerica_02", {}, "hadri", ""},
      {{"--mission", "9", "--vessel", "derom"}, "", 9, "derom", ""},
      {{"--free-sailing", "Default"}, "", {}, "", "port id"},
      {{"--free-sailing", "_Europe"}, "", {}, "", "port id"},
      {{"--free-sailing"}, "", {}, "", "needs a value"},
      {{"--mission", "0"}, "", {}, "", "mission number"},
      {{"--mission", "two"}, "", {}, "", "mission number"},
      {{"--vessel", ""}, "", {}, "", "vessel id"},
      {{"--mission", "2", "--free-sailing", "Default_Europe"}, "", {}, "", "cannot be combined"},
  };
  for (const Case& c : cases) {
    // The lone "--free-sailing" case has no second argument, so args[1] must not be read for it.
    SCOPED_TRACE(c.args.size() > 1 ? c.args[0] + " " + c.args[1] : c.args[0]);
    ParsedCommandLine p = ParseCommandLine(c.args);
    if (c.error.empty()) {
      EXPECT_EQ(p.error, "");
      EXPECT_EQ(p.options.freeSailingPort, c.port);
      EXPECT_EQ(p.options.mission, c.mission);
      EXPECT_EQ(p.options.vessel, c.vessel);
    } else {
      // Just a part of the message is compared, so the wording around it may change; a failure
      // prints the whole message.
      EXPECT_NE(p.error.find(c.error), std::string::npos) << p.error;
    }
  }
  EXPECT_NE(UsageText().find("--free-sailing"), std::string::npos);
}

using VoyageStore = BootFixture;

TEST_F(VoyageStore, StoringAVoyageSetsTheSelectionsTheGameSceneBootsFrom) {
  EXPECT_EQ(StoreVoyage({"Caswell_NorthAmerica_01", {}, "placy"}), "");
  EXPECT_EQ(PlayerPrefsManager::GameModeSelected(), static_cast<int>(GameMode::FREE_SAILING));
  EXPECT_EQ(PlayerPrefsManager::SelectedPort(), "Caswell_NorthAmerica_01");
  EXPECT_EQ(PlayerPrefsManager::SelectedShip(), "placy");

  // The command line counts missions from 1 and the store from 0, so mission 10 is kept as 9. The
  // empty vessel leaves the ship of the call before in place.
  EXPECT_EQ(StoreVoyage({"", 10, ""}), "");
  EXPECT_EQ(PlayerPrefsManager::GameModeSelected(), static_cast<int>(GameMode::MISSION));
  EXPECT_EQ(PlayerPrefsManager::SelectedMission(), 9);
  EXPECT_EQ(PlayerPrefsManager::SelectedShip(), "placy");  // kept

  // A plain start is free sailing from the default port.
  EXPECT_EQ(StoreVoyage({}), "");
  EXPECT_EQ(PlayerPrefsManager::GameModeSelected(), static_cast<int>(GameMode::FREE_SAILING));
  EXPECT_EQ(PlayerPrefsManager::SelectedPort(), "Default_Europe");

  // An unknown vessel is refused with the known ones, and nothing changes.
  const std::string error = StoreVoyage({"Kaiwan_Asia", {}, "titanic"});
  EXPECT_NE(error.find("titanic"), std::string::npos);
  // This id was not in the call, so it has to come from the list of known vessels.
  EXPECT_NE(error.find("greyhond"), std::string::npos);
  EXPECT_EQ(PlayerPrefsManager::SelectedPort(), "Default_Europe");
  EXPECT_EQ(PlayerPrefsManager::SelectedShip(), "placy");
}

int RunBrinmoor(const std::string& args, std::string* out) {
  // Standard error is folded into the output, so the searches in out, such as the one for
  // "warning", cover both streams.
  return bm::testing::RunCommand(std::string(BM_BRINMOOR_EXE) + " " + args + " 2>&1", out);
}

TEST(VoyageRun, TheProgramSailsFromAPortAndRefusesAnUnknownVessel) {
  test::TempDir data;
  std::string out;
  EXPECT_EQ(RunBrinmoor("--headless --free-sailing Default_Europe --seconds 60 --data-dir " + data.path().string(), &out), 0);
  // 60 seconds at 30 frames a second make 60 * 30 = 1800 frames.
  EXPECT_NE(out.find("ran 1800 frames (60.00 s of game time) in scene GameScene"), std::string::npos) << out;
  EXPECT_EQ(out.find("warning"), std::string::npos) << out;
  EXPECT_EQ(RunBrinmoor("--headless --free-sailing Default_Europe --vessel titanic --data-dir " + data.path().string(), &out), 2);
  EXPECT_NE(out.find("no vessel \"titanic\""), std::string::npos) << out;
}

// One rule for every choice the command line makes: an unknown one exits 2 with the
// valid choices, and the voyage stored before stays as it was.
TEST(VoyageRun, AnUnknownPortVesselOrMissionExitsTwoListingTheValidChoices) {
  bm::testing::AssetsCopy assets;
  std::string out;
  // Stores the voyage that the refused runs below must leave alone. ASSERT ends the test here on
  // failure, since the closing checks compare against this run.
  ASSERT_EQ(bm::testing::RunCommand(assets.Command("--headless --frames 3 --free-sailing Kaiwan_Asia --vessel derom"), &out), 0)
      << out;
  struct Case {
    const char* args;
    std::vector<std::string> said;
  };
  const Case cases[] = {
      {"--free-sailing Nowhere_Europe", {"no port \"Nowhere_Europe\" to sail from", "Default_Europe", "Kaiwan_Asia", "Ocean_Europe"}},
      {"--free-sailing Default_Asia", {"no port \"Default_Asia\""}},
      {"--vessel titanic", {"no vessel \"titanic\"", "greyhond", "derom"}},
      {"--mission 99", {"there is no mission 99 (missions 1 to 20)"}},
      {"--mission 21 --vessel greyhond", {"there is no mission 21"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    EXPECT_EQ(bm::testing::RunCommand(assets.Command(std::string("--headless --frames 3 ") + c.args), &out), 2);
    for (const std::string& part : c.said) EXPECT_NE(out.find(part), std::string::npos) << out;
    // A completed run reports its frames as "ran 1800 frames" does above, so the absence of "ran "
    // shows that the refusal came first.
    EXPECT_EQ(out.find("ran "), std::string::npos) << "refused before the game starts";
  }
  // Without a mission catalogue no mission number is known.
  assets.Remove("Missions.xml");
  EXPECT_EQ(bm::testing::RunCommand(assets.Command("--headless --frames 3 --mission 1"), &out), 2);
  EXPECT_NE(out.find("there is no mission 1: the mission catalogue (assets/Missions.xml) is missing"), std::string::npos)
      << out;

  auto store = KeyValueStore::Open(assets.data() / "progress.sqlite3");
  EXPECT_EQ(store->GetString("selectedPort_", ""), "Kaiwan_Asia");
  EXPECT_EQ(store->GetString("selectedShip_", ""), "derom");
  // The default of -1 keeps a missing key from passing as a mode; 1 is what the free-sailing run
  // stored.
  EXPECT_EQ(store->GetInt("gameModeSelected", -1), 1);
}

}  // namespace
