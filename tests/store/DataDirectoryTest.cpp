// Where the game keeps its progress, and the process-wide store opened there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/store/DataDirectory.h"
#include "platform/store/Store.h"
#include "store/CapturedLog.h"
#include "store/TempDir.h"

namespace bm {
namespace {

// Sets or unsets an environment variable for the scope, then restores it.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied into a string because a later setenv or unsetenv may invalidate the
    // pointer from getenv.
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  // An empty old_ means the variable was not set before, so it is unset again rather than set to
  // an empty text.
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  // Not copied, so the name must outlive this object; the callers pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

// The override wins, then an absolute XDG_DATA_HOME, then HOME. An empty or relative XDG_DATA_HOME
// counts as not set. With none of them the directory is empty, and so is the store path.
TEST(DataDirectory, OverrideThenXdgThenHome) {
  struct Case {
    const char* override;
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/games/saves", "/xdg", "/home/p", "/games/saves"},
      {nullptr, "/xdg", "/home/p", "/xdg/brinmoor"},
      {nullptr, "", "/home/p", "/home/p/.local/share/brinmoor"},
      {nullptr, "relative/xdg", "/home/p", "/home/p/.local/share/brinmoor"},
      {nullptr, nullptr, "/home/p", "/home/p/.local/share/brinmoor"},
      {nullptr, nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    SetDataDirectoryOverride(c.override ? c.override : "");
    EXPECT_EQ(DataDirectory(), std::filesystem::path(c.expected));
    EXPECT_EQ(StoreFilePath(),
              *c.expected ? std::filesystem::path(c.expected) / "progress.sqlite3" : "");
  }
  // The override is process-wide, so it is cleared for the tests that follow.
  SetDataDirectoryOverride("");
}

TEST(DataDirectory, ARelativeOverrideIsFixedWhenSet) {
  SetDataDirectoryOverride("saves");
  EXPECT_EQ(DataDirectory(), std::filesystem::current_path() / "saves");
  SetDataDirectoryOverride("");
}

class ProcessStoreTest : public testing::Test {
 protected:
  void SetUp() override { SetDataDirectoryOverride(dir_.path()); }
  void TearDown() override {
    // Drops the store while its folder still exists; dir_ is destroyed after TearDown.
    ResetStore();
    SetDataDirectoryOverride("");
  }
  test::TempDir dir_;
};

TEST_F(ProcessStoreTest, OpensLazilyInTheDataDirectoryAndResetLosesUnflushedWrites) {
  // Drops a store left from an earlier test; the next Store() call then opens one in dir_.
  ResetStore();
  EXPECT_FALSE(std::filesystem::exists(dir_ / "progress.sqlite3"));
  Store().SetInt("flushed", 1);
  ASSERT_TRUE(Store().Flush());
  Store().SetInt("unflushed", 2);
  EXPECT_EQ(Store().File(), dir_ / "progress.sqlite3");
  // Discards the pending write, so the next Store() call reads just what the flush put in the
  // file.
  ResetStore();
  EXPECT_EQ(Store().GetInt("flushed", 0), 1);
  EXPECT_FALSE(Store().HasKey("unflushed"));
}

TEST_F(ProcessStoreTest, SetStoreReplacesIt) {
  SetStore(KeyValueStore::InMemory());
  EXPECT_FALSE(Store().IsPersistent());
  Store().SetInt("a", 1);
  EXPECT_EQ(Store().GetInt("a", 0), 1);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "progress.sqlite3"));
}

// Uses no fixture, since ProcessStoreTest would set an override and so provide a directory.
TEST(ProcessStore, WithoutADataDirectoryItLivesInMemory) {
  ScopedEnv xdg("XDG_DATA_HOME", nullptr);
  ScopedEnv home("HOME", nullptr);
  ResetStore();
  test::CapturedLog log;
  EXPECT_FALSE(Store().IsPersistent());
  // One error is logged, and it names the option with which the player can supply a directory.
  EXPECT_EQ(log.Lines(LogLevel::Error, {"--data-dir"}).size(), 1u);
  // Keeps the memory store from being handed to later tests.
  ResetStore();
}

}  // namespace
}  // namespace bm
