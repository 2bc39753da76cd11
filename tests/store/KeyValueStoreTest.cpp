// What a store reads back, whether it lives in memory or in a file.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "platform/store/KeyValueStore.h"
#include "store/TempDir.h"

namespace bm {
namespace {

// Each test runs twice, with the parameter true for a store in a file and false for one in memory,
// so both kinds must behave alike.
class KeyValueStoreTest : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    store_ =
        GetParam() ? KeyValueStore::Open(dir_ / "progress.sqlite3") : KeyValueStore::InMemory();
    // Open falls back to memory when it cannot use the file. Without this check the file variant
    // could pass without testing a file.
    ASSERT_EQ(store_->IsPersistent(), GetParam());
  }
  test::TempDir dir_;
  std::unique_ptr<KeyValueStore> store_;
};

TEST_P(KeyValueStoreTest, AbsentKeysReadAsTheDefault) {
  EXPECT_FALSE(store_->HasKey("unlockedMission"));
  EXPECT_EQ(store_->GetInt("unlockedMission", 1), 1);
  EXPECT_EQ(store_->GetFloat("soundVolume", 0.5f), 0.5f);
  EXPECT_EQ(store_->GetString("selectedShip_", "greyhond"), "greyhond");
}

// Types are not converted: the int 7 read as a float gives the caller's default of -1, not 7.0.
// The failed reads leave the value readable under its own type.
TEST_P(KeyValueStoreTest, AKeyReadAsAnotherTypeGivesTheDefault) {
  store_->SetInt("i", 7);
  store_->SetFloat("f", 0.25f);
  store_->SetString("s", "derom");
  // The first pass reads the values while they are pending, the second after the flush; both must
  // keep the type.
  for (bool flushed : {false, true}) {
    SCOPED_TRACE(flushed ? "after flush" : "pending");
    if (flushed) {
      ASSERT_TRUE(store_->Flush());
    }
    EXPECT_EQ(store_->GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(store_->GetString("i", "none"), "none");
    EXPECT_EQ(store_->GetInt("f", -1), -1);
    EXPECT_EQ(store_->GetString("f", "none"), "none");
    EXPECT_EQ(store_->GetInt("s", -1), -1);
    EXPECT_EQ(store_->GetFloat("s", -1.0f), -1.0f);
    EXPECT_EQ(store_->GetInt("i", 0), 7);
    EXPECT_EQ(store_->GetFloat("f", 0), 0.25f);
    EXPECT_EQ(store_->GetString("s", ""), "derom");
  }
}

TEST_P(KeyValueStoreTest, WritingAnotherTypeReplacesTheValue) {
  store_->SetInt("k", 3);
  ASSERT_TRUE(store_->Flush());
  // The flushed int 3 and the pending string now share a key. The newer one decides, so GetInt
  // finds no int and returns -1.
  store_->SetString("k", "three");
  EXPECT_EQ(store_->GetInt("k", -1), -1);
  EXPECT_EQ(store_->GetString("k", ""), "three");
  ASSERT_TRUE(store_->Flush());
  EXPECT_EQ(store_->GetString("k", ""), "three");
}

TEST_P(KeyValueStoreTest, ReadsSeePendingWritesAndDeletes) {
  store_->SetInt("a", 1);
  store_->SetInt("b", 2);
  ASSERT_TRUE(store_->Flush());
  store_->SetInt("a", 10);
  store_->DeleteKey("b");
  store_->SetInt("c", 3);
  // The flushed state is still a=1, b=2, but reads apply the pending changes on top: a is 10, b is
  // gone and c is 3.
  EXPECT_EQ(store_->GetInt("a", 0), 10);
  EXPECT_FALSE(store_->HasKey("b"));
  EXPECT_EQ(store_->GetInt("b", -1), -1);
  EXPECT_EQ(store_->GetInt("c", 0), 3);
  store_->SetInt("b", 20);  // a write after a pending delete brings the key back
  EXPECT_EQ(store_->GetInt("b", 0), 20);
}

TEST_P(KeyValueStoreTest, DeleteAllHidesFlushedKeysButNotLaterWrites) {
  store_->SetInt("a", 1);
  store_->SetString("b", "x");
  ASSERT_TRUE(store_->Flush());
  // The order of calls counts: the clearing covers a and b but not c, which is written afterwards.
  // A flush that cleared last would lose c.
  store_->DeleteAll();
  store_->SetInt("c", 3);
  EXPECT_FALSE(store_->HasKey("a"));
  EXPECT_FALSE(store_->HasKey("b"));
  EXPECT_EQ(store_->GetInt("c", 0), 3);
  ASSERT_TRUE(store_->Flush());
  EXPECT_FALSE(store_->HasKey("a"));
  EXPECT_EQ(store_->GetInt("c", 0), 3);
}

TEST_P(KeyValueStoreTest, ExtremeValuesReadBackExactly) {
  const float floats[] = {-0.0f, std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::max(),
                          -std::numeric_limits<float>::infinity(),
                          std::bit_cast<float>(0x7fc12345u)};  // a NaN with a payload
  for (std::size_t i = 0; i < std::size(floats); ++i)
    store_->SetFloat("f" + std::to_string(i), floats[i]);
  store_->SetInt("min", std::numeric_limits<std::int32_t>::min());
  store_->SetInt("max", std::numeric_limits<std::int32_t>::max());
  using namespace std::string_literals;
  // The s suffix makes a string of the full length; a plain literal would end at the zero byte.
  // The text serves as key and as value, so quotes and SQL words must be stored as data in both
  // places.
  const std::string text = "a\0b ⚓ 🚢 'quoted'; DROP TABLE entries; --"s;
  store_->SetString(text, text);
  ASSERT_TRUE(store_->Flush());
  // Reading through a new store proves that the values came from the file. A memory store has no
  // file to open again, so it is read as it is.
  if (GetParam()) store_ = KeyValueStore::Open(store_->File());

  // Bits are compared because == would accept 0.0 for -0.0 and reject a NaN against itself. The
  // default 1.0f is not among the values, so a missing key fails.
  for (std::size_t i = 0; i < std::size(floats); ++i)
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store_->GetFloat("f" + std::to_string(i), 1.0f)),
              std::bit_cast<std::uint32_t>(floats[i]))
        << "float " << i;
  EXPECT_EQ(store_->GetInt("min", 0), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(store_->GetInt("max", 0), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(store_->GetString(text, ""), text);
  EXPECT_FALSE(store_->HasKey("a"));  // the key was not cut at its zero byte
}

// Names the variants, so a failure shows which kind of store it came from.
INSTANTIATE_TEST_SUITE_P(Backing, KeyValueStoreTest, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "File" : "InMemory"; });

}  // namespace
}  // namespace bm
