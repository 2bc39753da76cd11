#pragma once
// Twenty players saving and loading at once: every commit is acknowledged and
// read back as written, and the last one stays. Prints the counts, the requests
// per second and the slowest request.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "cloud/CloudTestServer.h"

namespace bm::test {
namespace load_run {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

inline std::string Payload(int player, long long v) {
  std::string text = std::to_string(player) + "x" + std::to_string(v);
  text.resize(4096, 'Q');  // a multiple of 4 of base64 letters: a valid encoding
  return text;
}

}  // namespace load_run

// Twenty players, each committing a new version and reading it back in turn for
// the given time.
inline void TwentyClientsSavingAndLoading(Storage kind, std::chrono::seconds kRunFor) {
  using namespace load_run;
  constexpr int kPlayers = 20;
  const long long kMostRoundsEach = 20000 * kRunFor.count();
  CloudTestServer server(kind);

  std::vector<std::string> tokens;
  {
    auto c = server.Client();
    for (int p = 0; p < kPlayers; ++p) tokens.push_back(NewPlayer(c, "player" + std::to_string(p)));
  }
  for (const auto& t : tokens) ASSERT_FALSE(t.empty());

  std::atomic<long long> commits = 0, reads = 0, faults = 0, retried = 0;
  std::atomic<long long> slowestUs = 0;
  std::vector<long long> lastCommitted(kPlayers, 0);
  // What the first faults were, for the failure message.
  std::mutex faultsSeenMutex;
  std::vector<std::string> faultsSeen;
  const auto fault = [&](const char* what, const httplib::Result& r) {
    ++faults;
    std::lock_guard lock(faultsSeenMutex);
    if (faultsSeen.size() >= 5) return;
    faultsSeen.push_back(std::string(what) + ": " +
                         (r ? "status " + std::to_string(r->status) + " " + r->body.substr(0, 120)
                            : "no answer (" + httplib::to_string(r.error()) + ")"));
  };
  const auto start = Clock::now();
  const auto end = start + kRunFor;
  std::vector<std::thread> clients;
  for (int p = 0; p < kPlayers; ++p) {
    clients.emplace_back([&, p] {
      auto c = server.Client();
      // A connection the busy machine drops before the answer is tried again, as
      // the game's client would; what the server did answer must be right.
      const auto timed = [&](auto&& request) {
        const auto t0 = Clock::now();
        auto r = request();
        for (int again = 0; !r && again < 2; ++again) {
          ++retried;
          r = request();
        }
        const long long us = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - t0).count();
        long long seen = slowestUs;
        while (us > seen && !slowestUs.compare_exchange_weak(seen, us)) {
        }
        return r;
      };
      for (long long v = 1; v <= kMostRoundsEach && Clock::now() < end; ++v) {
        auto committed = timed([&] { return Commit(c, tokens[p], "progress", Payload(p, v), v, "v"); });
        if (Status(committed) != 200) {
          fault("commit", committed);
          continue;
        }
        ++commits;
        lastCommitted[p] = v;
        auto r = timed([&] { return Read(c, tokens[p], "progress"); });
        ++reads;
        if (Status(r) != 200) fault("read", r);
        else if (json::parse(r->body).value("data", "") != Payload(p, v)) fault("read back other data", r);
      }
    });
  }
  for (auto& t : clients) t.join();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

  auto c = server.Client();
  for (int p = 0; p < kPlayers; ++p) {
    auto r = Read(c, tokens[p], "progress");
    ASSERT_EQ(Status(r), 200) << p;
    EXPECT_EQ(json::parse(r->body).value("playedTimeMs", 0LL), lastCommitted[p]) << "player " << p;
    EXPECT_EQ(json::parse(r->body).value("data", ""), Payload(p, lastCommitted[p])) << "player " << p;
  }
  std::string firstFaults;
  for (const auto& f : faultsSeen) firstFaults += "\n  " + f;
  EXPECT_EQ(faults, 0) << firstFaults;
  EXPECT_GT(commits, kPlayers) << "every client got some commits through";
  std::cout << (kind == Storage::Sqlite ? "SQLite" : "PostgreSQL") << ": " << kPlayers << " clients, " << seconds << " s: " << commits << " commits, " << reads << " reads, "
            << faults << " faults, " << retried << " requests tried again, " << (commits + reads) / seconds << " requests/s, slowest request "
            << slowestUs / 1000.0 << " ms\n";
}

}  // namespace bm::test
