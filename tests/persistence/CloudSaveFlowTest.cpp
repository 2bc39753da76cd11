// The cloud save as the menu runs it, on the real menu scene with the folder games
// service (persistence/CloudSaveFixture.h): the connection check, sign-in, the first
// load and the saves after it, and every failure leaving progress as it was.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "menu/ButtonManager.h"
#include "menu/CustomButton.h"
#include "menu/RewardManager.h"
#include "menu/UIManager.h"
#include "persistence/CloudSaveFixture.h"
#include "persistence/CloudSaveMetadata.h"
#include "persistence/Demo.h"
#include "persistence/InternetChecker.h"
#include "persistence/PlayGamesManager.h"
#include "persistence/PlayerPrefsSnapshot.h"
#include "platform/core/Fields.h"
#include "platform/services/GamesServices.h"
#include "platform/services/SavedGameFile.h"
#include "platform/store/DataDirectory.h"
#include "platform/ui/Text.h"

namespace bm {
namespace {

using P = PlayerPrefsManager;
using test::CloudSave;

TEST_F(CloudSave, TheFirstResultIsActedOnAnUnchangedOneIgnoredAndAChangeActedOn) {
  Open(0);
  EXPECT_EQ(connectionChanges, 1);  // online as the menu assumed, acted on all the same
  EXPECT_TRUE(lastConnection);
  Run(12);  // two more periodic checks, still online
  EXPECT_EQ(connectionChanges, 1);
  online.Close();  // the next check's ping gets no connection: "not available" after 5 s
  Run(11);
  EXPECT_EQ(connectionChanges, 2);
  EXPECT_FALSE(lastConnection);
  EXPECT_EQ(Status(), "Disconnected");
  Run(6);
  EXPECT_EQ(connectionChanges, 2);
  online.Open(online.port());
  Run(6);
  EXPECT_EQ(connectionChanges, 3);
  EXPECT_TRUE(lastConnection);
  // Connected again: the device (loaded on the first result) saved on this one.
  EXPECT_EQ(Status(), "Cloud Save Complete");
}

// The diagnostic listener logs each answer of the checker it asked.
TEST_F(CloudSave, TheDiagnosticListenerLogsWhatTheCheckerAnswers) {
  Open(0);
  Demo* demo = CreateGameObject("Demo")->AddComponent<Demo>();
  demo->CheckInternetConn();
  Frames(2);
  EXPECT_EQ(Warnings("Internet is Available"), 1);
  online.Close();
  demo->CheckInternetConn();
  Run(10.5);  // the ping's time-out (restarted by any check asked meanwhile)
  EXPECT_GE(Warnings("Internet is not Available"), 1);
  demo->gameObject().SetActive(false);  // disabled: it listens no more
  online.Open(online.port());
  InternetChecker::ICInstance.get()->CheckInternet();
  Run(6);
  EXPECT_EQ(Warnings("Internet is Available"), 1);
  EXPECT_TRUE(lastConnection);  // the menu heard it
}

// A paused menu (time scale 0) does not hold the check's answer back: the ping
// gives up after 5 s of real time.
TEST_F(CloudSave, ThePingTimesOutOnRealTimeWhileTheGameIsPaused) {
  Open(0);
  online.Close();
  int answers = 0;
  bool available = true;
  InternetChecker::MyInternet.Subscribe(this, [&](bool a) {
    ++answers;
    available = a;
  });
  engine.SetTimeScale(0);
  InternetChecker::ICInstance.get()->CheckInternet();
  Run(4.8);
  EXPECT_EQ(answers, 0);
  Run(0.4);
  EXPECT_EQ(answers, 1);
  EXPECT_FALSE(available);
  InternetChecker::MyInternet.Unsubscribe(this);
  engine.SetTimeScale(1);
}

TEST_F(CloudSave, AFreshDeviceLoadsNineMissionsShowsThemAndSavesFromThenOn) {
  // The first device: progress through mission 8 and a cloud load long done.
  P::SetUnlockedMission(9);
  P::SetShipXP("greyhond", 2500);
  P::SetLoadedCloudData(1);
  Open(1);
  EXPECT_EQ(Status(), "Cloud Save Complete");
  EXPECT_EQ(CloudInt(Cloud(), "unlockedMission"), 9);

  NewDevice();
  PlayGamesManager* m = Open(1);
  ASSERT_TRUE(m);
  EXPECT_EQ(Status(), "Cloud Load Complete");
  EXPECT_EQ(P::UnlockedMission(), 9);
  EXPECT_EQ(P::GetShipXP("greyhond"), 2500);
  EXPECT_EQ(P::LoadedCloudData(), 1);
  // The menu shows it now, not on the next visit: mission 9 open and selected, the
  // experience bar at the vessel's experience.
  ButtonManager* buttons = ButtonManager::instance.get();
  ASSERT_TRUE(buttons);
  EXPECT_EQ(buttons->unlockedMission, 9);
  EXPECT_EQ(P::SelectedMission(), 8);
  auto* ninth = buttons->missionParent.get()->GetChild(9)->gameObject().GetComponent<CustomButton>();
  auto* tenth = buttons->missionParent.get()->GetChild(10)->gameObject().GetComponent<CustomButton>();
  EXPECT_FALSE(ninth->objLock->activeSelf());
  EXPECT_TRUE(tenth->objLock->activeSelf());
  EXPECT_EQ(UIManager::instance.get()->textShipName.get()->text, "2500 xp");

  // From then on it saves: the next menu visit commits, with this visit's time.
  const auto before = ReadSavedGameFile(SavedGame()).game.metadata.playedTimeMs;
  Open(1);
  EXPECT_EQ(Status(), "Cloud Save Complete");
  EXPECT_GE(ReadSavedGameFile(SavedGame()).game.metadata.playedTimeMs, before);
  EXPECT_EQ(ReadSavedGameFile(SavedGame()).game.metadata.description.rfind("Saved at ", 0), 0u);
}

TEST_F(CloudSave, ADeviceWithProgressKeepsItAndTheCloudGetsTheLargerOfBoth) {
  P::SetUnlockedMission(9);
  P::SetShipXP("greyhond", 300);
  P::SetShipXP("derom", 200);
  P::SetLoadedCloudData(1);
  Open(1);

  NewDevice();  // played offline before its first load
  P::SetUnlockedMission(12);
  P::SetShipXP("greyhond", 500);
  Open(1);
  EXPECT_EQ(Status(), "Cloud Load Complete");
  EXPECT_EQ(P::UnlockedMission(), 12);
  EXPECT_EQ(P::GetShipXP("greyhond"), 500);
  EXPECT_EQ(P::GetShipXP("derom"), 200);  // what it lacked is filled in

  // The first device, older, saves again: it takes the newer progress first and
  // so commits it rather than its own.
  Open(1);  // the second device's save
  NewDevice();
  P::SetUnlockedMission(9);
  P::SetShipXP("greyhond", 300);
  P::SetShipXP("derom", 200);
  P::SetLoadedCloudData(1);
  Open(1);
  EXPECT_EQ(Status(), "Cloud Save Complete");
  EXPECT_EQ(P::UnlockedMission(), 12);
  const AllPlayerPrefs cloud = Cloud();
  EXPECT_EQ(CloudInt(cloud, "unlockedMission"), 12);
  EXPECT_EQ(CloudInt(cloud, "shipXP_greyhond"), 500);
  EXPECT_EQ(CloudInt(cloud, "shipXP_derom"), 200);
}

TEST_F(CloudSave, ProgressFromTheCloudEarnsItsRewardVesselsOnce) {
  P::SetUnlockedMission(11);  // mission 10 rewards the Hadri
  P::SetLoadedCloudData(1);
  P::SetRewardOldPlayers(1);
  P::SetShipUnlocked("hadri", true);
  Open(1);

  NewDevice();
  ASSERT_TRUE(Boot("MenuScene"));  // the menu's own catch-up: nothing completed here yet
  EXPECT_FALSE(RewardManager::instance.get());
  Run(4);  // the load brings missions 1 to 10
  RewardManager* reward = RewardManager::instance.get();
  ASSERT_TRUE(reward);
  ASSERT_EQ(reward->listReward.size(), 1u);
  EXPECT_EQ(reward->listReward[0].id, "hadri");
}

TEST(CloudSaveMetadata, PlayedTimeCountsFromTheStartOf2020InUtcAndNeverBelowZero) {
  using namespace std::chrono;
  const Application::LocalDateTime local{2021, 1, 1, 0, 0, 0, 1};
  const CloudSaveMetadata m = CloudSaveMetadataAt(sys_days{year{2021} / January / 1}, local);
  EXPECT_EQ(m.playedTimeMs, 366LL * 24 * 3600 * 1000);  // 2020 was a leap year
  EXPECT_EQ(m.description, "Saved at 2021-01-01 00:00:00");
  EXPECT_EQ(CloudSaveMetadataAt(sys_days{year{2019} / December / 31}, local).playedTimeMs, 0);
  EXPECT_EQ(CloudSaveMetadataAt(sys_days{year{2020} / January / 1} + hours(1), local).playedTimeMs, 3600 * 1000);
}

TEST_F(CloudSave, ASecondSaveOrALoadWhileOneRunsIsIgnored) {
  P::SetLoadedCloudData(1);
  PlayGamesManager* m = Open(1);
  ASSERT_TRUE(m);
  const auto routines = engine.routineCount();
  m->SaveToCloud();
  EXPECT_TRUE(m->isProcessing());
  m->SaveToCloud();
  m->LoadFromCloud();
  EXPECT_EQ(engine.routineCount(), routines + 1);
  Run(0.2);
  EXPECT_FALSE(m->isProcessing());
}

TEST_F(CloudSave, ANameThatNeverArrivesShowsGuestAfterFivePolls) {
  Profile("");
  Open(0);
  EXPECT_EQ(Name(), "Loading...");
  Run(4.5);
  EXPECT_EQ(Name(), "Loading...");
  Run(1);
  EXPECT_EQ(Name(), "Guest");
  Profile("Ann");
  GamesServices::Reset();  // the next start of the game reads the profile anew
  Open(1.2);
  EXPECT_EQ(Name(), "Ann");  // one poll after signing in
}

TEST_F(CloudSave, ARefusedSignInStartsNoCloudRoutine) {
  Settings({{"service", "folder"}, {"folder", "not-mounted"}});
  P::SetUnlockedMission(3);
  PlayGamesManager* m = Open(0.1);
  ASSERT_TRUE(m);
  EXPECT_FALSE(m->isProcessing());
  Run(6);
  EXPECT_EQ(Name(), "Guest");
  EXPECT_EQ(Status(), "Connected");
  EXPECT_EQ(P::LoadedCloudData(), 0);
  EXPECT_FALSE(std::filesystem::exists(data / "not-mounted"));
  EXPECT_EQ(Warnings("not signed in"), 1);
}

// Each failure logs its warning, shows no "Complete", and leaves both the device's
// progress and the saved game as they were; a failed load is tried again.
TEST_F(CloudSave, OpenReadAndCommitFailuresWarnAndLeaveProgressUntouched) {
  // The cloud: missions to 5, by an earlier save.
  P::SetUnlockedMission(5);
  P::SetLoadedCloudData(1);
  Open(1);
  const std::string cloudBefore = [&] {
    std::ifstream in(SavedGame());
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();

  struct Case {
    const char* name;
    int loaded;  // LoadedCloudData of the device: 0 loads, 1 saves
    std::function<void()> breakIt, mend;
    const char* warning;
  };
  const std::filesystem::path temp = saves / (".GameData.brinmoor-save.tmp-" + std::to_string(getpid()));
  const std::filesystem::path aside = data / "aside";
  const Case cases[] = {
      {"open fails: the saved game is not one", 0,
       [&] {
         std::filesystem::rename(SavedGame(), aside);
         std::ofstream(SavedGame()) << "not a saved game";
       },
       [&] { std::filesystem::rename(aside, SavedGame()); }, "Error opening Saved GameBadData"},
      {"read fails: the data is not base64", 0,
       [&] {
         std::filesystem::rename(SavedGame(), aside);
         std::ofstream(SavedGame()) << R"({"playedTimeMs": 5, "data": "%%%%"})";
       },
       [&] { std::filesystem::rename(aside, SavedGame()); }, "Error reading Saved GameBadData"},
      {"commit fails: the folder takes no file", 1, [&] { std::filesystem::create_directories(temp / "x"); },
       [&] { std::filesystem::remove_all(temp); }, "Error SavingNetworkError"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewDevice();
    P::SetUnlockedMission(2);
    P::SetShipXP("greyhond", 40);
    P::SetLoadedCloudData(c.loaded);
    c.breakIt();
    log.clear();
    Open(1);
    EXPECT_EQ(Warnings(c.warning), 1);
    EXPECT_EQ(Status(), "Connected");  // no "Cloud ... Complete"
    EXPECT_EQ(P::UnlockedMission(), 2);
    EXPECT_EQ(P::GetShipXP("greyhond"), 40);
    EXPECT_EQ(P::LoadedCloudData(), c.loaded);  // a failed load does not count as one
    c.mend();
    std::ifstream in(SavedGame());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), cloudBefore);
  }
  // Mended, the device that failed to load loads at its next visit.
  NewDevice();
  Open(1);
  EXPECT_EQ(Status(), "Cloud Load Complete");
  EXPECT_EQ(P::UnlockedMission(), 5);
}

// An answer that comes after the menu is gone reaches nothing: Play pressed while
// a save is on its way.
TEST_F(CloudSave, AnAnswerAfterTheMenuIsGoneReachesNothing) {
  P::SetLoadedCloudData(1);
  PlayGamesManager* m = Open(1);
  ASSERT_TRUE(m);
  const auto saved = ReadSavedGameFile(SavedGame()).game.savedAtMs;
  P::SetUnlockedMission(4);
  m->SaveToCloud();
  ASSERT_TRUE(m->isProcessing());
  engine.LoadScene("UiDemo");  // at the end of the frame in which the open answers
  Frames(5);
  EXPECT_FALSE(PlayGamesManager::instance.get());
  EXPECT_EQ(Warnings("Error"), 0);
  EXPECT_EQ(ReadSavedGameFile(SavedGame()).game.savedAtMs, saved);  // the commit never went out
}

}  // namespace
}  // namespace bm
