// A player whose progress file or data folder belongs to someone else (a game
// once started with sudo, a shared machine): the real program, run as a user the
// file system refuses, sails on with its progress in memory and leaves the file
// exactly as it was. As root, which permissions do not stop, the game is run as
// the user nobody.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/core/Fields.h"
#include "store/TempDir.h"
#include "support/RunCommand.h"

namespace bm {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What goes before the program to run it as a user the permissions below refuse;
// nothing when we are such a user already, and no value when root has no way here.
std::optional<std::string> AsARefusedUser() {
  if (geteuid() != 0) return std::string();
  if (!fs::exists("/usr/bin/setpriv") || !getpwnam("nobody")) return std::nullopt;
  return std::string("/usr/bin/setpriv --reuid=nobody --regid=nogroup --clear-groups ");
}

struct Voyage {
  int status;
  std::string out;
  Json summary;
};

Voyage Sail(const std::string& prefix, const fs::path& data, const std::string& port) {
  Voyage run;
  run.status = bm::testing::RunCommand(prefix + BM_BRINMOOR_EXE + " --headless --frames 10 --free-sailing " + port +
                                           " --data-dir '" + data.string() + "' --summary 2>&1",
                                       &run.out);
  const auto line = run.out.rfind("\n{");
  if (line != std::string::npos) run.summary = Json::parse(run.out.substr(line + 1), nullptr, false);
  return run;
}

TEST(StoreDenied, AFileOrFolderThePlayerMayNotUseIsLeftAloneAndTheGameSailsInMemory) {
  const std::optional<std::string> refused = AsARefusedUser();
  if (!refused) GTEST_SKIP() << "running as root with no setpriv or no user nobody: nothing here refuses a file";
  test::TempDir dir;
  fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);

  // A store of this player's, made by the game, then closed to every other user.
  const fs::path data = dir / "data";
  const Voyage first = Sail("", data, "Calvara_Europe");
  ASSERT_EQ(first.status, 0) << first.out;
  const fs::path file = data / "progress.sqlite3";
  ASSERT_TRUE(fs::exists(file));
  fs::permissions(data, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  fs::permissions(file, fs::perms::none);
  const std::string bytes = Bytes(file);

  // A data folder that cannot be made: its parent is closed to writing.
  fs::create_directory(dir / "closed");
  fs::permissions(dir / "closed", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_exec |
                                      fs::perms::others_exec);

  for (const fs::path& place : {data, dir / "closed" / "data"}) {
    SCOPED_TRACE(place.string());
    const Voyage denied = Sail(*refused, place, "Default_Europe");
    EXPECT_EQ(denied.status, 0) << denied.out;
    ASSERT_TRUE(denied.summary.is_object()) << denied.out;
    EXPECT_EQ(denied.summary["frames"], 10) << "the game sailed on";
    EXPECT_EQ(denied.summary["selectedPort"], "Default_Europe") << "the choice holds for the session";
    EXPECT_NE(denied.out.find("memory only"), std::string::npos) << denied.out;
    EXPECT_EQ(denied.out.find("moved"), std::string::npos) << denied.out;
  }
  fs::permissions(data, fs::perms::owner_all);
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  fs::permissions(dir / "closed", fs::perms::owner_all);
  EXPECT_EQ(Bytes(file), bytes) << "the refused file is untouched";
  for (const auto& entry : fs::directory_iterator(data))
    EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
  EXPECT_FALSE(fs::exists(dir / "closed" / "data"));

  // And the player, back with the file, finds the port the first session discovered.
  const Voyage again = Sail("", data, "Default_Europe");
  EXPECT_EQ(again.out.find("memory only"), std::string::npos) << again.out;
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* query = nullptr;
  sqlite3_prepare_v2(db, "SELECT count(*) FROM entries WHERE key = 'unlockedPort_Calvara'", -1, &query, nullptr);
  ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(query, 0), 1);
  sqlite3_finalize(query);
  sqlite3_close(db);
}

}  // namespace
}  // namespace bm
