// The server program killed (SIGKILL) while a player commits: after a restart on
// the same file or database the saved game is the last acknowledged version or the one in
// flight, whole, never a broken mix.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "cloud/CloudProcess.h"
#include "cloud/CloudTestServer.h"

namespace bm::test {
namespace {

using nlohmann::json;

// Version v's bytes, given as base64 text: its number in front, then a letter
// repeated, 64 KiB in all, so a torn write shows as a mismatch.
std::string Payload(long long v) {
  std::string number = std::to_string(v);
  std::string text = std::string(8 - number.size(), '0') + number;
  text += std::string(64 * 1024 - 8, static_cast<char>('A' + v % 26));
  return text;
}

httplib::Client ClientOn(int port) {
  httplib::Client c("127.0.0.1", port);
  c.set_connection_timeout(5, 0);
  c.set_read_timeout(5, 0);
  return c;
}

class CloudCrash : public ::testing::TestWithParam<Storage> {};

TEST_P(CloudCrash, AKilledServerKeepsAWholeVersionOfTheSavedGame) {
  TempDir dir;
  const std::string database = NewDatabase(GetParam(), dir);
  std::string token;
  long long acknowledged = 0;
  for (int round = 0; round < 4; ++round) {  // three kills, each checked after
    CloudProcess server(database);
    ASSERT_GT(server.port(), 0) << "the program did not start";
    auto c = ClientOn(server.port());
    if (round == 0) {
      token = NewPlayer(c, "ann");
      ASSERT_FALSE(token.empty());
    } else {
      // What survived the last kill: readable, whole, and not older than acknowledged.
      auto r = Read(c, token, "progress");
      ASSERT_EQ(Status(r), 200) << "round " << round;
      const json stored = json::parse(r->body);
      const long long played = stored.value("playedTimeMs", 0LL);
      EXPECT_GE(played, acknowledged) << "an acknowledged commit was lost";
      EXPECT_LE(played, acknowledged + 1) << "a version never sent";
      EXPECT_EQ(stored.value("data", ""), Payload(played)) << "a torn version";
      EXPECT_EQ(stored.value("description", ""), "v" + std::to_string(played));
      acknowledged = played;
      if (round == 3) break;
    }

    std::atomic<long long> lastAcknowledged = acknowledged;
    std::atomic<bool> stop = false;
    std::thread writer([&, port = server.port()] {
      auto w = ClientOn(port);
      for (long long v = lastAcknowledged + 1; !stop && v < lastAcknowledged + 100000; ++v) {
        if (Status(Commit(w, token, "progress", Payload(v), v, "v" + std::to_string(v))) != 200) return;
        lastAcknowledged = v;
      }
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (lastAcknowledged < acknowledged + 5 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(37));  // somewhere in the middle of a commit
    server.Kill(SIGKILL);
    stop = true;
    writer.join();
    EXPECT_GT(lastAcknowledged, acknowledged) << "no commit went through before the kill";
    acknowledged = lastAcknowledged;
  }
}

INSTANTIATE_TEST_SUITE_P(Storages, CloudCrash, ::testing::Values(Storage::Sqlite, Storage::Postgres), StorageName);

}  // namespace
}  // namespace bm::test
