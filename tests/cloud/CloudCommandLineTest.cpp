// The program's command line: a wrong one is refused with the usage, and nothing
// starts listening.
#include <gtest/gtest.h>

#include "store/TempDir.h"
#include "support/RunCommand.h"

namespace bm::test {
namespace {

TEST(CloudCommandLine, WrongCommandLinesAreRefusedWithTheUsage) {
  TempDir dir;
  const std::string db = "'" + (dir / "cloud.db").string() + "'";
  const struct {
    const char* what;
    std::string arguments;
  } cases[] = {
      {"nothing", ""},
      {"no database", "--listen 127.0.0.1:0"},
      {"no listen", "--database " + db},
      {"no port", "--listen 127.0.0.1 --database " + db},
      {"a port not a number", "--listen 127.0.0.1:harbour --database " + db},
      {"a port out of range", "--listen 127.0.0.1:70000 --database " + db},
      {"a certificate without its key", "--listen 127.0.0.1:0 --database " + db + " --cert c.pem"},
      {"an unknown option", "--listen 127.0.0.1:0 --database " + db + " --verbose yes"},
      {"an option without its value", "--listen"},
  };
  for (const auto& k : cases) {
    std::string output;
    EXPECT_EQ(bm::testing::RunCommand(std::string(BM_CLOUD_EXE) + " " + k.arguments + " 2>&1", &output), 2)
        << k.what;
    EXPECT_NE(output.find("usage: brinmoor-cloud"), std::string::npos) << k.what;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "cloud.db")) << "a refused start makes no database";
}

TEST(CloudCommandLine, AnUnopenableDatabaseFailsWithAMessage) {
  TempDir dir;
  std::string output;
  const std::string db = (dir / "no-such-folder" / "cloud.db").string();
  EXPECT_EQ(bm::testing::RunCommand(std::string(BM_CLOUD_EXE) + " --listen 127.0.0.1:0 --database '" + db + "' 2>&1",
                                    &output),
            1);
  EXPECT_NE(output.find("cannot open"), std::string::npos) << output;
}

// A PostgreSQL database nobody serves: a clear reason, and the connection
// string's password is not repeated in it.
TEST(CloudCommandLine, AnUnreachablePostgresDatabaseFailsWithoutShowingItsPassword) {
  std::string output;
  EXPECT_EQ(bm::testing::RunCommand(std::string(BM_CLOUD_EXE) +
                                        " --listen 127.0.0.1:0 --database"
                                        " 'postgresql://keeper:tide-secret-7@127.0.0.1:1/games?connect_timeout=2' 2>&1",
                                    &output),
            1);
  EXPECT_NE(output.find("cannot connect to the PostgreSQL database"), std::string::npos) << output;
  EXPECT_EQ(output.find("tide-secret-7"), std::string::npos) << output;
}

}  // namespace
}  // namespace bm::test
