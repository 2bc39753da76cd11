// Accounts over real HTTP: sign-up, sign-in, tokens that expire and can be
// revoked, failed sign-ins slowed per account.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "cloud/CloudTestServer.h"

namespace bm::test {
namespace {

class CloudAccounts : public ::testing::TestWithParam<Storage> {};

using nlohmann::json;

std::string Credentials(const std::string& name, const std::string& password) {
  return json{{"name", name}, {"password", password}}.dump();
}

TEST_P(CloudAccounts, HealthAnswers200) {
  CloudTestServer server(GetParam());
  auto c = server.Client();
  auto r = c.Get("/health");
  ASSERT_EQ(Status(r), 200);
  EXPECT_EQ(json::parse(r->body).value("status", ""), "ok");
}

TEST_P(CloudAccounts, SignUpSignInAndSignOutRevokesTheToken) {
  CloudTestServer server(GetParam());
  auto c = server.Client();
  EXPECT_EQ(Status(c.Post("/v1/accounts", Credentials("ann", "sea-legs-42"), "application/json")), 201);
  EXPECT_EQ(Status(c.Post("/v1/accounts", Credentials("ann", "other-pass-1"), "application/json")), 409)
      << "a taken name";
  EXPECT_EQ(Status(c.Post("/v1/sessions", Credentials("ann", "wrong-pass-1"), "application/json")), 401);
  EXPECT_EQ(Status(c.Post("/v1/sessions", Credentials("nobody", "sea-legs-42"), "application/json")), 401);

  auto r = c.Post("/v1/sessions", Credentials("ann", "sea-legs-42"), "application/json");
  ASSERT_EQ(Status(r), 200);
  const std::string token = json::parse(r->body).value("token", "");
  ASSERT_EQ(token.size(), 64u);
  EXPECT_EQ(Status(Commit(c, token, "slot", "AAEC", 10)), 200);

  EXPECT_EQ(Status(c.Delete("/v1/sessions", Bearer(token))), 204);
  EXPECT_EQ(Status(Read(c, token, "slot")), 401) << "a revoked token opens nothing";
  EXPECT_EQ(Status(c.Delete("/v1/sessions", Bearer(token))), 401);

  // Two sign-ins give two different tokens, each working on its own.
  auto a = c.Post("/v1/sessions", Credentials("ann", "sea-legs-42"), "application/json");
  auto b = c.Post("/v1/sessions", Credentials("ann", "sea-legs-42"), "application/json");
  ASSERT_EQ(Status(a), 200);
  ASSERT_EQ(Status(b), 200);
  const std::string ta = json::parse(a->body).value("token", ""), tb = json::parse(b->body).value("token", "");
  EXPECT_NE(ta, tb);
  EXPECT_EQ(Status(c.Delete("/v1/sessions", Bearer(ta))), 204);
  EXPECT_EQ(Status(Read(c, tb, "slot")), 200) << "signing out one device leaves the other signed in";
}

TEST_P(CloudAccounts, TokensAreStoredOnlyAsHashes) {
  CloudTestServer server(GetParam());
  auto c = server.Client();
  const std::string token = NewPlayer(c, "ann");
  ASSERT_FALSE(token.empty());
  EXPECT_FALSE(server.storage().AccountOfToken(token, 0).has_value()) << "the token itself is no key of the store";
  EXPECT_TRUE(server.storage().AccountOfToken(cloud::TokenHash(token), 0).has_value());
  EXPECT_NE(server.storage().FindAccount("ann")->passwordHash.find("$argon2id$"), std::string::npos);
}

TEST_P(CloudAccounts, TokensExpire) {
  auto settings = QuickSettings();
  settings.tokenLifetime = std::chrono::milliseconds(300);
  CloudTestServer server(GetParam(), settings);
  auto c = server.Client();
  const std::string token = NewPlayer(c, "ann");
  ASSERT_FALSE(token.empty());
  EXPECT_EQ(Status(Commit(c, token, "slot", "AAEC", 10)), 200);
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  EXPECT_EQ(Status(Read(c, token, "slot")), 401);
}

TEST_P(CloudAccounts, RepeatedFailedSignInsAreSlowedPerAccount) {
  auto settings = QuickSettings();
  settings.freeFailedSignIns = 3;
  settings.firstSignInDelay = std::chrono::milliseconds(400);
  CloudTestServer server(GetParam(), settings);
  auto c = server.Client();
  ASSERT_FALSE(NewPlayer(c, "ann").empty());
  ASSERT_FALSE(NewPlayer(c, "bob").empty());
  const auto signIn = [&](const std::string& name, const std::string& password) {
    return c.Post("/v1/sessions", Credentials(name, password), "application/json");
  };
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Status(signIn("ann", "guess-" + std::to_string(i) + "xx")), 401);
  EXPECT_EQ(Status(signIn("ann", "sea-legs-42")), 200) << "three failures are not slowed yet";
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Status(signIn("ann", "guess-" + std::to_string(i) + "xx")), 401);
  auto slowed = signIn("ann", "sea-legs-42");
  EXPECT_EQ(Status(slowed), 429) << "the fourth failure in a row holds even the right password back";
  ASSERT_TRUE(slowed);
  EXPECT_FALSE(slowed->get_header_value("Retry-After").empty());
  EXPECT_EQ(Status(signIn("bob", "sea-legs-42")), 200) << "another account is not slowed";
  std::this_thread::sleep_for(std::chrono::milliseconds(450));
  EXPECT_EQ(Status(signIn("ann", "sea-legs-42")), 200);
  EXPECT_EQ(server.storage().FindAccount("ann")->failedSignIns, 0) << "a success clears the count";
}

TEST_P(CloudAccounts, MalformedSignUpsAndSignInsAre4xxAndMakeNoAccount) {
  CloudTestServer server(GetParam());
  auto c = server.Client();
  const struct {
    const char* what;
    std::string body;
  } cases[] = {
      {"not JSON", "{name: ann"},
      {"not an object", "[\"ann\",\"sea-legs-42\"]"},
      {"no password", R"({"name":"ann"})"},
      {"a number for a name", R"({"name":7,"password":"sea-legs-42"})"},
      {"a short password", R"({"name":"ann","password":"short"})"},
      {"a name with a slash", R"({"name":"../ann","password":"sea-legs-42"})"},
      {"a name with a quote", R"({"name":"ann'--","password":"sea-legs-42"})"},
      {"an empty name", R"({"name":"","password":"sea-legs-42"})"},
      {"a name too long", json{{"name", std::string(33, 'a')}, {"password", "sea-legs-42"}}.dump()},
      {"an empty body", ""},
  };
  for (const auto& k : cases) {
    const int status = Status(c.Post("/v1/accounts", k.body, "application/json"));
    EXPECT_GE(status, 400) << k.what;
    EXPECT_LT(status, 500) << k.what;
    const int signIn = Status(c.Post("/v1/sessions", k.body, "application/json"));
    EXPECT_GE(signIn, 400) << k.what;
    EXPECT_LT(signIn, 500) << k.what;
  }
  for (const char* name : {"ann", "../ann", "ann'--", ""}) EXPECT_FALSE(server.storage().FindAccount(name)) << name;
}

INSTANTIATE_TEST_SUITE_P(Storages, CloudAccounts, ::testing::Values(Storage::Sqlite, Storage::Postgres), StorageName);

}  // namespace
}  // namespace bm::test
