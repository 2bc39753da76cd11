// One player on two machines, through the real program: two data folders (two
// devices) whose cloud saves go to one place — a brinmoor-cloud server on
// 127.0.0.1, or a shared folder. Progress made on the first appears on the fresh
// second after its first menu visit, and the second's later progress is not
// undone by the first's older save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cloud/CloudProcess.h"
#include "platform/core/Fields.h"
#include "store/TempDir.h"
#include "support/LoopbackListener.h"
#include "support/RunCommand.h"

namespace bm {
namespace {

struct Device {
  std::filesystem::path dir;

  // Everything the runs on this device printed.
  mutable std::string printed;

  // One run of the game on this device; its summary.
  Json Run(const std::string& args) const {
    std::string out;
    const auto summary = dir / "summary.json";
    std::filesystem::remove(summary);
    const int status = bm::testing::RunCommand(std::string(BM_BRINMOOR_EXE) + " --headless --seed 5 --data-dir " +
                                                   dir.string() + " --summary " + summary.string() + " " + args +
                                                   " 2>&1",
                                               &out);
    EXPECT_EQ(status, 0) << out;
    printed += out;
    std::ifstream in(summary);
    const Json j = Json::parse(in, nullptr, false);
    EXPECT_TRUE(j.is_object()) << out;
    return j.is_object() ? j : Json::object();
  }
  // A visit to the menu long enough for its fade, the check and a transfer.
  Json MenuVisit() const { return Run("--frames 150"); }
  Json Mission(int number) const {
    return Run("--mission " + std::to_string(number) + " --autopilot --seconds 1300");
  }
};

class CloudRun : public ::testing::TestWithParam<const char*> {
 protected:
  bool server() const { return std::string(GetParam()) == "server"; }
  void SetUp() override {
    if (server()) {
      cloud_.emplace((home_ / "cloud.sqlite3").string());
      ASSERT_GT(cloud_->port(), 0);
    }
    std::filesystem::create_directories(home_ / "synced");
    for (const Device* d : {&first, &second}) Prepare(*d);
  }
  // A device of the player's: its settings as the player writes them.
  void Prepare(const Device& d) {
    std::filesystem::create_directories(d.dir);
    const Json settings =
        server() ? Json{{"service", "server"},
                        {"server", "http://127.0.0.1:" + std::to_string(cloud_->port())},
                        {"account", "ann"},
                        {"password", "sea-legs-42"},
                        {"createAccount", true}}
                 : Json{{"service", "folder"}, {"folder", (home_ / "synced").string()}};
    std::ofstream(d.dir / "cloud-settings.json") << settings.dump();
    // With the folder, the connection check pings a port of this test.
    std::ofstream(d.dir / "menu-settings.json")
        << Json{{"storePage", ""}, {"pingAddress", "127.0.0.1:" + std::to_string(online_.port())}}.dump();
    std::ofstream(d.dir / "profile.json") << Json{{"name", "Ann"}}.dump();
  }

  test::TempDir home_;
  test::LoopbackListener online_;
  std::optional<test::CloudProcess> cloud_;
  Device first{home_ / "first"}, second{home_ / "second"};
};

TEST_P(CloudRun, ProgressReachesAFreshSecondDeviceAndOlderProgressNeverUndoesNewer) {
  // The first device: mission 1, then two menu visits (a load, then a save).
  EXPECT_EQ(first.Mission(1)["result"], "completed");
  Json a = first.MenuVisit();
  EXPECT_EQ(a["loadedCloudData"], 1);
  a = first.MenuVisit();
  EXPECT_EQ(a["warnings"], 0);
  EXPECT_EQ(a["cloudStatus"], "Cloud Save Complete");
  EXPECT_EQ(a["playerName"], server() ? "ann" : "Ann");

  if (server()) {
    // Signed in: the session is kept for its owner alone, the password is out of
    // the settings, and neither is ever printed.
    const auto session = first.dir / "cloud-session";
    ASSERT_TRUE(std::filesystem::exists(session));
    EXPECT_EQ(std::filesystem::status(session).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::ifstream in(session);
    std::string token;
    in >> token;
    EXPECT_EQ(token.size(), 64u);
    EXPECT_EQ(first.printed.find(token), std::string::npos);
    EXPECT_EQ(first.printed.find("sea-legs-42"), std::string::npos);
    std::ifstream settings(first.dir / "cloud-settings.json");
    EXPECT_EQ(Json::parse(settings, nullptr, false).value("password", "?"), "");
  }

  // The fresh second device has it after its first visit, shown in that visit.
  Json b = second.MenuVisit();
  EXPECT_EQ(b["loadedCloudData"], 1);
  EXPECT_EQ(b["cloudStatus"], "Cloud Load Complete");
  EXPECT_EQ(b["unlockedMission"], 2);
  EXPECT_EQ(b["selectedMission"], 2);
  EXPECT_EQ(b["selectedVesselXp"], 100);

  // The second sails on, and saves on its next visit.
  EXPECT_EQ(second.Mission(2)["result"], "completed");
  b = second.MenuVisit();
  EXPECT_EQ(b["unlockedMission"], 3);
  const int xp = b["selectedVesselXp"].get<int>();
  EXPECT_GT(xp, 100);

  // The first, behind, saves again: it takes the newer progress instead of
  // committing its own over it.
  a = first.MenuVisit();
  EXPECT_EQ(a["unlockedMission"], 3);
  EXPECT_EQ(a["selectedVesselXp"], xp);
  // What the cloud holds now: a third, fresh device gets the newest.
  const Device third{home_ / "third"};
  Prepare(third);
  const Json c = third.MenuVisit();
  EXPECT_EQ(c["unlockedMission"], 3);
  EXPECT_EQ(c["selectedVesselXp"], xp);
  b = second.MenuVisit();
  EXPECT_EQ(b["unlockedMission"], 3);
  EXPECT_EQ(b["selectedVesselXp"], xp);
}

INSTANTIATE_TEST_SUITE_P(ToAServerAndToAFolder, CloudRun, ::testing::Values("server", "folder"));

}  // namespace
}  // namespace bm
