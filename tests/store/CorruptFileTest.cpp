/*
 * Checks that an unreadable store file is renamed within its own folder, together with its SQLite
 * side files, and that a failed move is reported in the result. Each result carries either the new
 * path or an error text.
 */
#include <gtest/gtest.h>

#include "platform/store/CorruptFile.h"
#include "store/TempDir.h"

namespace bm {
namespace {

TEST(MoveCorruptFileAside, TakesTheJournalsAlongAndNeverReusesAName) {
  test::TempDir dir;
  const auto file = dir / "progress.sqlite3";
  std::vector<std::filesystem::path> moved;
  // The second round puts a new file at the same path at once, so its target name must differ from
  // the first or the first copy would be lost.
  for (std::string round : {"1", "2"}) {
    test::WriteFileBytes(file, "store " + round);
    test::WriteFileBytes(file.string() + "-journal", "journal " + round);
    test::WriteFileBytes(file.string() + "-wal", "wal " + round);
    const MovedAside result = MoveCorruptFileAside(file);
    ASSERT_FALSE(result.to.empty()) << result.error;
    EXPECT_EQ(result.to.parent_path(), dir.path());
    EXPECT_TRUE(result.to.filename().string().starts_with("progress.sqlite3.corrupt-"));
    EXPECT_EQ(test::ReadFileBytes(result.to), "store " + round);
    // The side files keep their suffix after the new name, so SQLite can still match them to the
    // moved database.
    EXPECT_EQ(test::ReadFileBytes(result.to.string() + "-journal"), "journal " + round);
    EXPECT_EQ(test::ReadFileBytes(result.to.string() + "-wal"), "wal " + round);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-journal"));
    moved.push_back(result.to);
  }
  EXPECT_NE(moved[0], moved[1]);
  // Reads the first copy again after the second move, to show that it was not overwritten.
  EXPECT_EQ(test::ReadFileBytes(moved[0]), "store 1");
}

TEST(MoveCorruptFileAside, ReportsWhyItCouldNot) {
  test::TempDir dir;
  const MovedAside result = MoveCorruptFileAside(dir / "absent.sqlite3");
  EXPECT_TRUE(result.to.empty());
  EXPECT_FALSE(result.error.empty());
}

}  // namespace
}  // namespace bm
