// The store under the two hard cases of a player's machine: copies of the game
// started at once on a new data folder, and a game killed at any moment. Each
// runs the real program; each takes some seconds, so the folder is labelled slow.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Fields.h"
#include "store/TempDir.h"
#include "support/RunCommand.h"

extern char** environ;

namespace bm {
namespace {

namespace fs = std::filesystem;

// One port of each start; each start from a port marks it discovered, a write of its own.
const std::vector<std::string> kPorts = {"Default_Europe",  "Calvara_Europe", "Hollmouth_Europe", "Ostervik_Europe",
                                         "Kelibi_Africa",   "Mossport_Africa", "Zanara_Africa",   "Kaiwan_Asia"};
const std::vector<std::string> kVessels = {"greyhond", "derom", "griffin", "placy", "hadri"};

std::string PortName(const std::string& id) { return id.substr(0, id.find('_')); }

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// SQLite's own check of the whole file, and every entry in it, read without the game.
// Opened for writing, as the game opens it: a kill in the middle of a save leaves a
// journal that the next opening rolls back.
struct StoreFile {
  std::string integrity;
  std::map<std::string, std::string> entries;
};

StoreFile ReadStore(const fs::path& file) {
  StoreFile out;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    out.integrity = "cannot open";
    sqlite3_close(db);
    return out;
  }
  sqlite3_busy_timeout(db, 3000);
  auto each = [&](const char* sql, auto&& row) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK)
      while (sqlite3_step(s) == SQLITE_ROW) row(s);
    sqlite3_finalize(s);
  };
  auto text = [](sqlite3_stmt* s, int column) {
    const unsigned char* t = sqlite3_column_text(s, column);
    return std::string(t ? reinterpret_cast<const char*>(t) : "");
  };
  each("PRAGMA integrity_check", [&](sqlite3_stmt* s) { out.integrity += text(s, 0); });
  each("SELECT key, value FROM entries", [&](sqlite3_stmt* s) { out.entries[text(s, 0)] = text(s, 1); });
  sqlite3_close(db);
  return out;
}

std::vector<fs::path> MovedAside(const fs::path& folder) {
  std::vector<fs::path> moved;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos) moved.push_back(entry.path());
  return moved;
}

std::string Game() { return BM_BRINMOOR_EXE; }

TEST(StoreUnderStress, EightFirstStartsAtOnceShareOneStore) {
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    test::TempDir dir;
    const fs::path data = dir / "data";  // not there yet: every start finds no store
    std::string script = "(";
    for (std::size_t i = 0; i < kPorts.size(); ++i)
      script += Game() + " --headless --frames 20 --free-sailing " + kPorts[i] + " --data-dir '" + data.string() +
                "' --summary '" + (dir / ("s" + std::to_string(i) + ".json")).string() + "' > '" +
                (dir / ("out" + std::to_string(i))).string() + "' 2>&1 & ";
    script += "wait)";
    ASSERT_EQ(bm::testing::RunCommand(script), 0);

    EXPECT_TRUE(MovedAside(data).empty()) << "a healthy store was moved aside";
    for (std::size_t i = 0; i < kPorts.size(); ++i) {
      const std::string out = ReadFile(dir / ("out" + std::to_string(i)));
      const Json summary = Json::parse(ReadFile(dir / ("s" + std::to_string(i) + ".json")), nullptr, false);
      ASSERT_TRUE(summary.is_object()) << kPorts[i] << ": " << out;
      EXPECT_EQ(summary["errors"], 0) << kPorts[i] << ": " << out;
      EXPECT_EQ(out.find("memory only"), std::string::npos) << kPorts[i] << ": " << out;
    }
    const StoreFile store = ReadStore(data / "progress.sqlite3");
    EXPECT_EQ(store.integrity, "ok");
    for (const std::string& port : kPorts)
      EXPECT_EQ(store.entries.count("unlockedPort_" + PortName(port)), 1u) << port << " was discovered, and kept";
  }
}

// Starts the game and kills it (SIGKILL) after `delay`; false if it could not be started.
bool RunAndKill(const std::vector<std::string>& args, std::chrono::milliseconds delay, const fs::path& log) {
  std::vector<char*> argv;
  std::string exe = Game();
  argv.push_back(exe.data());
  std::vector<std::string> copy = args;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&files, 1, 2);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, exe.c_str(), &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (spawned != 0) return false;
  std::this_thread::sleep_for(delay);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  return true;
}

// Fifty kills at random moments of start-up and play. After each, the file passes
// SQLite's check, and what a start stores goes in order (mode, port, vessel, each
// flushed as it is chosen): a vessel that made it to the file brought its port.
// Nothing once on disk is lost, and the next start sails the stored vessel.
TEST(StoreUnderStress, AKilledGameLosesNoChoiceItHadSaved) {
  test::TempDir dir;
  const fs::path data = dir / "data";
  const fs::path file = data / "progress.sqlite3";
  std::mt19937 random(20261225);
  std::map<std::string, std::string> seen;  // everything on disk so far
  int killedAfterSaving = 0;
  for (int kill = 0; kill < 50; ++kill) {
    const std::string port = kPorts[random() % kPorts.size()];
    const std::string vessel = kVessels[random() % kVessels.size()];
    const auto delay = std::chrono::milliseconds(random() % 400);
    SCOPED_TRACE("kill " + std::to_string(kill) + " after " + std::to_string(delay.count()) + " ms sailing " + vessel +
                 " from " + port);
    ASSERT_TRUE(RunAndKill({"--headless", "--frames", "1000000", "--free-sailing", port, "--vessel", vessel,
                            "--data-dir", data.string()},
                           delay, dir / "killed.log"));
    if (!fs::exists(file)) continue;  // killed before the store was made
    EXPECT_TRUE(MovedAside(data).empty());
    const StoreFile store = ReadStore(file);
    ASSERT_EQ(store.integrity, "ok");
    for (const auto& [key, value] : seen)
      if (key.starts_with("unlockedPort_")) {
        EXPECT_EQ(store.entries.count(key), 1u) << key << " was lost";
      }
    const auto at = [&](const char* key) { return store.entries.count(key) ? store.entries.at(key) : std::string(); };
    if (at("selectedShip_") == vessel && at("selectedPort_") != port) {
      // Only fine if this very vessel was stored before with the port now on disk.
      EXPECT_EQ(seen["selectedShip_"], vessel) << "the vessel was saved before the port chosen with it";
    }
    if (at("selectedPort_") == port && at("selectedShip_") == vessel) ++killedAfterSaving;
    seen = store.entries;

    // The next start boots from what is stored, and sails that vessel.
    std::string out;
    const fs::path summary = dir / "next.json";
    ASSERT_EQ(bm::testing::RunCommand(Game() + " --headless --scene GameScene --frames 5 --data-dir '" + data.string() +
                                          "' --summary '" + summary.string() + "' 2>&1",
                                      &out),
              0)
        << out;
    const Json next = Json::parse(ReadFile(summary), nullptr, false);
    ASSERT_TRUE(next.is_object()) << out;
    if (!at("selectedShip_").empty()) {
      EXPECT_EQ(next["vessel"], at("selectedShip_")) << out;
    }
  }
  EXPECT_GT(killedAfterSaving, 10) << "most kills should come after the voyage was stored";
}

}  // namespace
}  // namespace bm
