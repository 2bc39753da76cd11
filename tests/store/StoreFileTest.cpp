// What reaches the file, and when.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/store/KeyValueStore.h"
#include "store/CapturedLog.h"
#include "store/TempDir.h"

namespace bm {
namespace {

class StoreFileTest : public testing::Test {
 protected:
  std::unique_ptr<KeyValueStore> Reopen() { return KeyValueStore::Open(file_); }
  test::TempDir dir_;
  // Built from dir_, so it must be declared after it. The "saves" folder does not exist yet; Open
  // has to create it.
  std::filesystem::path file_ = dir_ / "saves" / "progress.sqlite3";
};

TEST_F(StoreFileTest, OpenCreatesFoldersAndFile) {
  auto store = Reopen();
  EXPECT_TRUE(store->IsPersistent());
  EXPECT_EQ(store->File(), file_);
  EXPECT_TRUE(std::filesystem::is_regular_file(file_));
}

TEST_F(StoreFileTest, OnlyFlushedChangesSurviveAProcessKilledWithoutCleanUp) {
  {
    auto seed = Reopen();
    seed->SetInt("old", 5);
    seed->SetInt("kept", 6);
    ASSERT_TRUE(seed->Flush());
  }
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    auto store = KeyValueStore::Open(file_);
    store->SetInt("A", 1);
    store->SetFloat("F", 0.75f);
    store->DeleteKey("old");
    // The child leaves through _exit, which skips destructors and the test framework's own exit
    // work. Code 3 means the flush failed, and 4 below that the signal did not end it.
    if (!store->Flush()) _exit(3);
    store->SetInt("B", 2);
    store->SetInt("A", 99);
    store->DeleteKey("kept");
    // SIGKILL cannot be caught, so no clean-up code gets a chance to write the pending changes.
    raise(SIGKILL);
    _exit(4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
  ASSERT_EQ(WTERMSIG(status), SIGKILL);

  auto store = Reopen();
  // A was flushed as 1 and then set to 99 without a flush, so 1 must come back. In the same way B
  // is missing and "kept" still holds 6.
  EXPECT_EQ(store->GetInt("A", 0), 1);
  EXPECT_EQ(store->GetFloat("F", 0), 0.75f);
  EXPECT_FALSE(store->HasKey("B"));
  EXPECT_FALSE(store->HasKey("old"));
  EXPECT_EQ(store->GetInt("kept", 0), 6);
}

TEST_F(StoreFileTest, ClosingWithoutFlushDropsTheChanges) {
  {
    auto store = Reopen();
    store->SetInt("flushed", 1);
    ASSERT_TRUE(store->Flush());
    store->SetInt("unflushed", 2);
    // A pending delete is dropped like a pending write, so the key is back after reopening.
    store->DeleteKey("flushed");
  }
  auto store = Reopen();
  EXPECT_EQ(store->GetInt("flushed", 0), 1);
  EXPECT_FALSE(store->HasKey("unflushed"));
}

TEST_F(StoreFileTest, DeletesStickOnceFlushed) {
  {
    auto store = Reopen();
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->SetInt("c", 3);
    ASSERT_TRUE(store->Flush());
    store->DeleteKey("a");
    ASSERT_TRUE(store->Flush());
  }
  {
    auto store = Reopen();
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("b", 0), 2);
    // Clears b and c, which came from the file and not from this session, while the later write of
    // d has to survive.
    store->DeleteAll();
    store->SetInt("d", 4);
    ASSERT_TRUE(store->Flush());
  }
  auto store = Reopen();
  EXPECT_FALSE(store->HasKey("b"));
  EXPECT_FALSE(store->HasKey("c"));
  EXPECT_EQ(store->GetInt("d", 0), 4);
}

TEST_F(StoreFileTest, AFailedFlushKeepsTheChangesForTheNextOne) {
  auto store = Reopen();
  store->SetInt("a", 1);
  ASSERT_TRUE(store->Flush());
  store->SetInt("a", 2);
  store->SetString("b", "x");
  // Deleting a key that does not exist joins the batch and must not make a later flush fail.
  store->DeleteKey("missing");

  // SQLite cannot write its rollback journal while a folder stands in its place.
  const std::filesystem::path journal = file_.string() + "-journal";
  std::filesystem::create_directory(journal);
  {
    test::CapturedLog log;
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(log.Lines(LogLevel::Error, {file_.string()}).size(), 1u);
  }
  // The failed flush leaves the changes pending, so this store still reads 2 while the file holds
  // 1.
  EXPECT_EQ(store->GetInt("a", 0), 2);

  std::filesystem::remove(journal);
  EXPECT_EQ(Reopen()->GetInt("a", 0), 1);  // nothing of the failed batch reached the file
  // Nothing is set again before this call: the batch kept from the failed flush is what gets
  // written.
  EXPECT_TRUE(store->Flush());
  auto reopened = Reopen();
  EXPECT_EQ(reopened->GetInt("a", 0), 2);
  EXPECT_EQ(reopened->GetString("b", ""), "x");
}

TEST_F(StoreFileTest, AFlushWritesOnlyItsOwnChangesNotAWholeCopy) {
  // Both stores open before either writes, so second has not seen a=1 in the file when it opens.
  // Had it saved a full copy of its state, a would be lost.
  auto first = Reopen();
  auto second = Reopen();
  first->SetInt("a", 1);
  ASSERT_TRUE(first->Flush());
  second->SetInt("b", 2);
  ASSERT_TRUE(second->Flush());  // writes only its own change
  auto third = Reopen();
  EXPECT_EQ(third->GetInt("a", 0), 1);
  EXPECT_EQ(third->GetInt("b", 0), 2);
}

}  // namespace
}  // namespace bm
