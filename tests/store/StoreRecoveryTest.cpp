// A store file that cannot be read, or a place where none can be written, never
// stops the game and never destroys the old bytes.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <functional>
#include <set>

#include "platform/store/KeyValueStore.h"
#include "store/CapturedLog.h"
#include "store/TempDir.h"

namespace bm {
namespace {

// Runs SQL on its own connection, past the store. A failed ASSERT returns from this helper alone,
// and the calling code goes on.
void RunSql(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db);
  sqlite3_close(db);
}

void WriteGarbage(const std::filesystem::path& file) {
  std::string bytes;
  // The pattern is the same on each run: i = 0 gives 0 and i = 1 gives 7919 % 251 = 138, so the
  // file does not start with SQLite's header text.
  for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 7919) % 251);
  test::WriteFileBytes(file, bytes);
}

// A valid SQLite file, so damage cannot be the reason for refusing it; its tables are simply not
// those of a store.
void WriteForeignDatabase(const std::filesystem::path& file) {
  RunSql(file,
         "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);");
}

void WriteNewerStore(const std::filesystem::path& file) {
  auto store = KeyValueStore::Open(file);
  store->SetInt("unlockedMission", 4);
  ASSERT_TRUE(store->Flush());
  // Closes the store before RunSql opens the same file.
  store.reset();
  // Only the version number changes. The entry for unlockedMission stays intact, yet the file must
  // be treated as unreadable.
  RunSql(file, "PRAGMA user_version = 9;");
}

// A store whose first page is sound but whose table pages are overwritten.
void WriteDamagedStore(const std::filesystem::path& file) {
  {
    auto store = KeyValueStore::Open(file);
    // 300 values of 100 characters are 30,000 bytes, too much for one page of 4096, so the entries
    // spread over later pages.
    for (int i = 0; i < 300; ++i)
      store->SetString("key" + std::to_string(i), std::string(100, 'x'));
    ASSERT_TRUE(store->Flush());
  }
  std::string bytes = test::ReadFileBytes(file);
  ASSERT_GT(bytes.size(), 3 * 4096u);
  // Starts at 4096 to spare the first page, so the header still looks valid and the damage shows
  // only when further pages are read. The byte at 4096 becomes 0xA5 and the next one 0xA4.
  for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5 ^ (i & 0xff));
  test::WriteFileBytes(file, bytes);
}

struct CorruptCase {
  const char* name;
  // Creates the unreadable file at the given path, which does not exist before the call.
  void (*write)(const std::filesystem::path&);
};

class UnreadableStoreFileTest : public testing::TestWithParam<CorruptCase> {
 protected:
  // The file the store moved the unreadable one to, if exactly one was made.
  std::filesystem::path MovedFile() const {
    std::vector<std::filesystem::path> moved;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
      const std::string name = entry.path().filename().string();
      // A journal moved along has the same prefix but is not a store, so it is not counted.
      if (name.starts_with("progress.sqlite3.corrupt-") && !name.ends_with("-journal"))
        moved.push_back(entry.path());
    }
    // None and several both give an empty path, and the test fails on that.
    return moved.size() == 1 ? moved[0] : std::filesystem::path();
  }
  test::TempDir dir_;
  std::filesystem::path file_ = dir_ / "progress.sqlite3";
};

TEST_P(UnreadableStoreFileTest, IsMovedAsideAndAFreshStoreStarts) {
  GetParam().write(file_);
  const std::string oldBytes = test::ReadFileBytes(file_);
  ASSERT_FALSE(oldBytes.empty());

  // Begins after the file is written, because some of the writers open a store themselves and
  // their log lines must not count.
  test::CapturedLog log;
  auto store = KeyValueStore::Open(file_);
  ASSERT_TRUE(store->IsPersistent());
  // These keys were in the newer and the damaged store; finding them would mean that old content
  // leaked into the fresh one.
  EXPECT_FALSE(store->HasKey("unlockedMission"));
  EXPECT_FALSE(store->HasKey("key0"));

  const std::filesystem::path moved = MovedFile();
  ASSERT_FALSE(moved.empty());
  EXPECT_EQ(test::ReadFileBytes(moved), oldBytes);
  // One warning has to name both the original path and the new one, so the player can find the old
  // file. An error would be too strong, since the game can still save.
  const auto warnings = log.Lines(LogLevel::Warning, {file_.string(), moved.string()});
  EXPECT_EQ(warnings.size(), 1u);
  EXPECT_TRUE(log.Lines(LogLevel::Error).empty());

  store->SetInt("unlockedMission", 2);
  ASSERT_TRUE(store->Flush());
  store.reset();
  // Opening once more shows that the fresh file is itself accepted as a store and not moved aside
  // in turn.
  EXPECT_EQ(KeyValueStore::Open(file_)->GetInt("unlockedMission", 0), 2);
  // Neither the flush nor the second opening may touch the copy.
  EXPECT_EQ(test::ReadFileBytes(moved), oldBytes);
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableStoreFileTest,
                         testing::Values(CorruptCase{"GarbageBytes", WriteGarbage},
                                         CorruptCase{"AnotherProgramsDatabase",
                                                     WriteForeignDatabase},
                                         CorruptCase{"StoreOfANewerVersion", WriteNewerStore},
                                         CorruptCase{"DamagedPages", WriteDamagedStore}),
                         [](const auto& info) { return info.param.name; });

TEST(StoreRecovery, TwoUnreadableFilesInOneSecondKeepBothCopies) {
  test::TempDir dir;
  const auto file = dir / "progress.sqlite3";
  test::CapturedLog log;
  for (const char* bytes : {"first garbage", "second garbage"}) {
    test::WriteFileBytes(file, std::string(bytes) + std::string(600, '!'));
    // The store is closed at once. Opening has already moved the garbage away, and the next round
    // writes over the fresh file left in its place.
    KeyValueStore::Open(file).reset();
  }
  // Directory order is not defined, so the first six characters of each copy go into a set. A copy
  // that replaced the other would leave one entry instead of two.
  std::set<std::string> kept;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    if (entry.path().filename().string().starts_with("progress.sqlite3.corrupt-"))
      kept.insert(test::ReadFileBytes(entry.path()).substr(0, 6));
  EXPECT_EQ(kept, (std::set<std::string>{"first ", "second"}));
}

// A sound store that cannot be opened now (another copy of the game holds it, the
// player may not read it) is no damaged one: it stays where it is, untouched, and
// this session keeps its progress in memory.
TEST(StoreRecovery, AHealthyFileThatCannotBeOpenedNowIsLeftWhereItIs) {
  struct Case {
    const char* name;
    std::function<std::function<void()>(const std::filesystem::path&)> block;  // returns the unblock
  };
  std::vector<Case> cases = {
      {"held by another copy of the game",
       [](const std::filesystem::path& file) -> std::function<void()> {
         sqlite3* db = nullptr;
         sqlite3_open(file.c_str(), &db);
         // The exclusive lock lasts until the connection closes. The insert is never committed, so
         // closing rolls it back and the file keeps its bytes.
         sqlite3_exec(db, "BEGIN EXCLUSIVE; INSERT INTO entries VALUES('other', 0, 1);", nullptr, nullptr, nullptr);
         return [db] { sqlite3_close(db); };
       }},
  };
  if (geteuid() != 0)  // permissions do not stop root
    cases.push_back({"not readable by the player", [](const std::filesystem::path& file) -> std::function<void()> {
                       std::filesystem::permissions(file, std::filesystem::perms::none);
                       // Access has to be restored before the test can read the file again to
                       // compare it.
                       return [file] { std::filesystem::permissions(file, std::filesystem::perms::owner_all); };
                     }});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const auto file = dir / "progress.sqlite3";
    {
      auto store = KeyValueStore::Open(file);
      store->SetInt("unlockedMission", 7);
      ASSERT_TRUE(store->Flush());
    }
    // Read after the store has closed and before the block, so it is the exact state to compare
    // with later.
    const std::string bytes = test::ReadFileBytes(file);
    const std::function<void()> unblock = c.block(file);
    {
      test::CapturedLog log;
      auto store = KeyValueStore::Open(file);
      EXPECT_FALSE(store->IsPersistent());
      // One error tells the player that progress will not be saved, and a warning about a moved
      // file must not appear.
      EXPECT_EQ(log.Lines(LogLevel::Error, {file.string(), "memory only"}).size(), 1u);
      EXPECT_TRUE(log.Lines(LogLevel::Warning, {"moved"}).empty());
    }
    unblock();
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      EXPECT_FALSE(entry.path().filename().string().starts_with("progress.sqlite3.corrupt-")) << entry.path();
    EXPECT_EQ(test::ReadFileBytes(file), bytes);
    // Once the obstacle is gone the old progress is back: 7, as stored before the block.
    EXPECT_EQ(KeyValueStore::Open(file)->GetInt("unlockedMission", 0), 7);
  }
}

// Places where no store file can be made; the store falls back to memory.
TEST(StoreRecovery, AnUnusableLocationFallsBackToMemory) {
  test::TempDir dir;
  // A plain file stands where a parent folder is needed, so the folders below it cannot be
  // created.
  test::WriteFileBytes(dir / "blocker", "a file where a folder should be");
  // Here the parent folder is fine, but a folder already has the name of the store file.
  std::filesystem::create_directory(dir / "folder.sqlite3");
  std::vector<std::filesystem::path> places = {dir / "blocker" / "brinmoor" / "progress.sqlite3",
                                               dir / "folder.sqlite3"};
  if (geteuid() != 0) {  // permissions do not stop root
    std::filesystem::create_directory(dir / "readonly");
    // Without the write bit the folder can be entered and listed, but no file can be created in
    // it.
    std::filesystem::permissions(
        dir / "readonly", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    places.push_back(dir / "readonly" / "progress.sqlite3");
  }
  for (const auto& place : places) {
    SCOPED_TRACE(place.string());
    test::CapturedLog log;
    auto store = KeyValueStore::Open(place);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_EQ(log.Lines(LogLevel::Error, {place.string()}).size(), 1u);
    store->SetInt("a", 1);
    // A flush in memory reports success although nothing reaches a disk, so callers need no
    // special case for this kind of store.
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(store->GetInt("a", 0), 1);
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.sqlite3"));  // left as it was
  // Gives write access back so the folder can be removed afterwards. It exists only when the test
  // did not run as root.
  if (std::filesystem::exists(dir / "readonly"))
    std::filesystem::permissions(dir / "readonly", std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace bm
