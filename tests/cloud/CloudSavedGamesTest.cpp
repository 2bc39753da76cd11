// Saved games over real HTTP: each player reaches only its own, bad requests
// change nothing, and the longest played time wins.
#include <gtest/gtest.h>

#include "cloud/CloudTestServer.h"

namespace bm::test {
namespace {

// Each TEST_P below runs once for each storage named in the instantiation at the end. The fixture
// itself holds nothing: a test makes its own CloudTestServer from GetParam(), so it starts with an
// empty database and sees no records of another test.
class CloudSavedGames : public ::testing::TestWithParam<Storage> {};

using nlohmann::json;

// Gives "" for any status but 200, so a missing saved game and one with empty data look alike
// here. Callers therefore compare with a text that is not empty.
std::string StoredData(httplib::Client& c, const std::string& token, const std::string& name) {
  auto r = Read(c, token, name);
  // Status() is -1 when no answer came, so r is dereferenced just when there is one.
  return Status(r) == 200 ? json::parse(r->body).value("data", "") : "";
}

TEST_P(CloudSavedGames, CommitThenReadGivesTheBytesPlayedTimeAndDescription) {
  CloudTestServer server(GetParam());
  auto c = server.Client();
  const std::string token = NewPlayer(c, "ann");
  // The 404 shows that the read below finds what this test committed, not something left in the
  // storage.
  EXPECT_EQ(Status(Read(c, token, "progress")), 404) << "nothing saved yet";
  ASSERT_EQ(Status(Commit(c, token, "progress", "AAD/gA==", 1234, "Saved at 1/2/2026 10:00")), 200);
  auto r = Read(c, token, "progress");
  ASSERT_EQ(Status(r), 200);
  const json body = json::parse(r->body);
  EXPECT_EQ(body.value("data", ""), "AAD/gA==") << "bytes 00 00 ff 80 come back as they went";
  EXPECT_EQ(body.value("playedTimeMs", 0), 1234);
  EXPECT_EQ(body.value("description", ""), "Saved at 1/2/2026 10:00");
  // The default 0LL also sets the type the value is read as, a 64-bit one. A missing field reads
  // as 0 and fails the check.
  EXPECT_GT(body.value("savedAtMs", 0LL), 0);
}

TEST_P(CloudSavedGames, APlayerCannotReadOrOverwriteAnothersSavedGame) {
  CloudTestServer server(GetParam());
  auto c = server.Client();
  const std::string ann = NewPlayer(c, "ann");
  const std::string bob = NewPlayer(c, "bob");
  ASSERT_EQ(Status(Commit(c, ann, "progress", "YW5u", 100)), 200);

  // One changed character keeps the length and form of a real token, so it has to be refused for
  // its value. The choice between 'a' and 'b' makes sure the character differs: an 'a' becomes
  // 'b', anything else becomes 'a'.
  std::string forged = ann;
  forged[10] = forged[10] == 'a' ? 'b' : 'a';
  // Bob is the one intruder with a valid token, so he gets 404 for a name he has not used yet,
  // while the others get 401.
  const struct {
    const char* who;
    httplib::Headers headers;
    int status;
  } intruders[] = {
      {"no token", {}, 401},
      {"another player's token", Bearer(bob), 404},  // bob's own "progress" does not exist
      {"a forged token", Bearer(forged), 401},
      {"a token of the wrong form", Bearer("' OR 1=1 --"), 401},
      {"not a bearer token", {{"Authorization", "Basic " + ann}}, 401},
  };
  for (const auto& who : intruders) {
    // The read has to come before the write: once bob's commit below has gone through, his own
    // "progress" exists and his read would no longer be a 404.
    auto read = c.Get("/v1/saves/progress", who.headers);
    EXPECT_EQ(Status(read), who.status) << who.who;
    if (read && read->status == 200) {
      ADD_FAILURE() << who.who << " read " << read->body;
    }
    // The played time 999999 is far above ann's 100. Were this commit to reach her saved game, it
    // would win as the longer one and show up as changed data, rather than be turned away as older
    // progress.
    auto write = c.Put("/v1/saves/progress", who.headers, CommitBody("Ym9i", 999999, "bob's"), "application/json");
    // Bob's own commit is not judged here. The check after the loop shows that it was stored under
    // his account.
    if (who.status == 401) {
      EXPECT_EQ(Status(write), 401) << who.who;
    }
    EXPECT_EQ(StoredData(c, ann, "progress"), "YW5u") << who.who << " changed ann's saved game";
  }
  // Bob's commit went to bob's own saved game of the same name.
  EXPECT_EQ(StoredData(c, bob, "progress"), "Ym9i");
  EXPECT_EQ(StoredData(c, ann, "progress"), "YW5u");
}

TEST_P(CloudSavedGames, MalformedOversizedAndBadlyNamedRequestsAre4xxAndChangeNothing) {
  auto settings = QuickSettings();
  // Lowers the cap to 64 KiB, so that a body of about 96 KiB is already too large.
  settings.maxBodyBytes = 64 * 1024;
  CloudTestServer server(GetParam(), settings);
  auto c = server.Client();
  const std::string token = NewPlayer(c, "ann");
  // The stored played time of 100 is below the 500 that most cases carry, so a bad request taken
  // by mistake would replace "b2xk" and be noticed. With a longer time stored, the rule of the
  // longest played time could hide it.
  ASSERT_EQ(Status(Commit(c, token, "progress", "b2xk", 100, "old")), 200);

  // 96 * 1024 is 98304 letters, a multiple of 4 and so valid base64: the size is the one thing
  // wrong with that case.
  const std::string big(96 * 1024, 'A');
  // The first cases send a bad body to a good name, the last ones a good body to a bad name, so a
  // refusal can be put down to the one fault named in "what".
  const struct {
    const char* what;
    std::string path;
    std::string body;
  } cases[] = {
      {"not JSON", "/v1/saves/progress", "{\"data\": \"bmV3\", "},
      {"an array", "/v1/saves/progress", "[1,2,3]"},
      {"no data", "/v1/saves/progress", R"({"playedTimeMs":500,"description":"new"})"},
      {"data not base64", "/v1/saves/progress", R"({"data":"n!w?","playedTimeMs":500,"description":"new"})"},
      {"data a number", "/v1/saves/progress", R"({"data":7,"playedTimeMs":500,"description":"new"})"},
      {"played time a string", "/v1/saves/progress", R"({"data":"bmV3","playedTimeMs":"500","description":"new"})"},
      {"played time fractional", "/v1/saves/progress", R"({"data":"bmV3","playedTimeMs":500.5,"description":"new"})"},
      {"played time negative", "/v1/saves/progress", R"({"data":"bmV3","playedTimeMs":-5,"description":"new"})"},
      {"no description", "/v1/saves/progress", R"({"data":"bmV3","playedTimeMs":500})"},
      {"a description too long", "/v1/saves/progress", CommitBody("bmV3", 500, std::string(2000, 'd'))},
      {"a NUL in the description", "/v1/saves/progress", R"({"data":"bmV3","playedTimeMs":500,"description":"a\u0000b"})"},
      {"played time past 64 bits", "/v1/saves/progress", R"({"data":"bmV3","playedTimeMs":99999999999999999999,"description":"new"})"},
      {"a body over the cap", "/v1/saves/progress", CommitBody(big, 500, "new")},
      {"an empty body", "/v1/saves/progress", ""},
      {"a name with dots up", "/v1/saves/..%2Fprogress", CommitBody("bmV3", 500, "new")},
      {"a name with a quote", "/v1/saves/progress'", CommitBody("bmV3", 500, "new")},
      {"a name with a space", "/v1/saves/pro%20gress", CommitBody("bmV3", 500, "new")},
      {"a hidden name", "/v1/saves/.progress", CommitBody("bmV3", 500, "new")},
      {"an empty name", "/v1/saves/", CommitBody("bmV3", 500, "new")},
      {"a name too long", "/v1/saves/" + std::string(65, 'p'), CommitBody("bmV3", 500, "new")},
  };
  for (const auto& k : cases) {
    // A dropped connection gives -1 and fails the lower bound, so the server has to answer a bad
    // request, not just hang up on it.
    const int status = Status(c.Put(k.path.c_str(), Bearer(token), k.body, "application/json"));
    EXPECT_GE(status, 400) << k.what;
    EXPECT_LT(status, 500) << k.what;
    const int read = Status(c.Get(k.path.c_str(), Bearer(token)));
    // Reading "progress" is a proper request and succeeds, so the read status is checked just for
    // the bad names.
    if (k.path != "/v1/saves/progress") {
      EXPECT_GE(read, 400) << k.what;
      EXPECT_LT(read, 500) << k.what;
    }
    // Reading back after each case, not once at the end, ties a changed saved game to the request
    // that changed it.
    auto stored = Read(c, token, "progress");
    ASSERT_EQ(Status(stored), 200) << k.what;
    EXPECT_EQ(json::parse(stored->body).value("data", ""), "b2xk") << k.what;
    EXPECT_EQ(json::parse(stored->body).value("playedTimeMs", 0), 100) << k.what;
  }
  EXPECT_EQ(Status(c.Get("/health")), 200) << "the server still answers";
}

TEST_P(CloudSavedGames, TheLongestPlayedTimeWins) {
  CloudTestServer server(GetParam());
  auto c = server.Client();
  const std::string token = NewPlayer(c, "ann");
  ASSERT_EQ(Status(Commit(c, token, "progress", "dGVu", 10'000, "ten")), 200);

  auto shorter = Commit(c, token, "progress", "Zml2ZQ==", 5'000, "five");
  // Must stop the test on failure, since the next check parses the body of the refusal.
  ASSERT_EQ(Status(shorter), 409) << "a shorter played time is older progress";
  EXPECT_EQ(json::parse(shorter->body)["stored"].value("playedTimeMs", 0), 10'000)
      << "the refusal says what is stored, so the client can resolve";
  EXPECT_EQ(StoredData(c, token, "progress"), "dGVu");

  // Equal times, 10,000 against 10,000, are accepted even though the data differs: a commit is
  // refused when its time is strictly shorter.
  EXPECT_EQ(Status(Commit(c, token, "progress", "dGVuYWdhaW4=", 10'000, "ten again")), 200)
      << "the same played time is no conflict";
  EXPECT_EQ(Status(Commit(c, token, "progress", "dHdlbHZl", 12'000, "twelve")), 200);
  auto r = Read(c, token, "progress");
  ASSERT_EQ(Status(r), 200);
  EXPECT_EQ(json::parse(r->body).value("data", ""), "dHdlbHZl");
  EXPECT_EQ(json::parse(r->body).value("description", ""), "twelve");

  // Another name has its own played time.
  EXPECT_EQ(Status(Commit(c, token, "other", "b3RoZXI=", 1, "one")), 200);
}

// A body that is no JSON is answered 400 with where it goes wrong, for sign-ups and
// commits alike, and the server answers on; nesting beyond the reader's bound is
// refused without a walk through it.
TEST(CloudBodies, ABodyThatIsNoJsonIsAnsweredWithWhereItGoesWrong) {
  CloudTestServer server(Storage::Sqlite);
  auto c = server.Client();
  const std::string token = NewPlayer(c, "ann");
  // NewPlayer gives "" when the sign-up or the sign-in fails. Stopping here keeps that from
  // showing up as a string of failed commit cases.
  ASSERT_FALSE(token.empty());
  // Columns count from 1 and name the character where reading stopped. In "{name" the n could
  // begin null, so the a in column 3 is the first wrong one. On the second line of the next case
  // the 5 is in column 18 and the second comma in column 20. The cut-off text has 12 characters,
  // so its end is column 13, and the 129th bracket is the first beyond a depth of 128.
  const struct {
    const char* what;
    std::string body;
    const char* error;  // what the answer's "error" begins with
  } cases[] = {
      {"a name without quotes", "{name: ann", "the body is no JSON (line 1, column 3: syntax error"},
      {"two commas on the second line", "{\"data\": \"bmV3\",\n \"playedTimeMs\": 5,,",
       "the body is no JSON (line 2, column 20: syntax error"},
      {"a cut-off text", "{\"data\": \"bm", "the body is no JSON (line 1, column 13: syntax error"},
      {"nesting 100,000 deep", std::string(100000, '['),
       "the body is no JSON (line 1, column 129: nested deeper than 128"},
      {"an empty body", "", "the body is no JSON (line 1, column 1: "},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // The same body goes to the sign-up and then to the commit, and both must name the same place.
    for (const bool commit : {false, true}) {
      const auto r = commit ? c.Put("/v1/saves/progress", Bearer(token), k.body, "application/json")
                            : c.Post("/v1/accounts", k.body, "application/json");
      ASSERT_EQ(Status(r), 400) << (commit ? "commit" : "sign-up");
      const std::string error = json::parse(r->body).value("error", "");
      // Compares just the beginning, which holds the position. The wording after it is left open
      // and printed on failure.
      EXPECT_TRUE(error.starts_with(k.error)) << error;
    }
  }
  EXPECT_EQ(Status(Read(c, token, "progress")), 404) << "nothing was committed";
  EXPECT_EQ(Status(c.Get("/health")), 200) << "the server still answers";
}

// StorageName gives the test names their ending, Sqlite or Postgres. When no PostgreSQL cluster
// can be had, NewDatabase throws, so those tests fail and are not skipped.
INSTANTIATE_TEST_SUITE_P(Storages, CloudSavedGames, ::testing::Values(Storage::Sqlite, Storage::Postgres), StorageName);

}  // namespace
}  // namespace bm::test
