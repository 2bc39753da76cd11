#pragma once
// Points the process-wide store at a file in a fresh folder for each test, and
// opens a second store on the same file to see what has reached the disk.
#include <gtest/gtest.h>

#include "platform/store/DataDirectory.h"
#include "platform/store/Store.h"
#include "store/TempDir.h"

namespace bm::test {

class PrefsFixture : public testing::Test {
 protected:
  void SetUp() override {
    SetDataDirectoryOverride(dir_.path());  // a lazy reopen never reaches the player's data
    SetStore(KeyValueStore::Open(file_));
    ASSERT_TRUE(Store().IsPersistent());
  }
  void TearDown() override {
    ResetStore();
    SetDataDirectoryOverride("");
  }
  // What a fresh process would read.
  std::unique_ptr<KeyValueStore> OnDisk() const { return KeyValueStore::Open(file_); }
  // Drops unflushed writes, as a crash would, and opens the store again.
  void Restart() {
    ResetStore();
    SetStore(KeyValueStore::Open(file_));
  }

  TempDir dir_;
  std::filesystem::path file_ = dir_ / "progress.sqlite3";
};

}  // namespace bm::test
