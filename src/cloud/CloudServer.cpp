/*
 * Answers the account, session and saved-game requests over HTTP, with all lasting state in a
 * CloudStorage owned by the caller. The constructor prepares sodium, the decoy hash and the
 * routes; then Bind must succeed before Serve, which blocks until Stop is called from another
 * thread. Handlers run at the same time on pool threads and share one Impl, whose semaphore limits
 * the password hashing. Each checks its input from cheap to costly, and the saved-game handlers
 * and SignOut start with Player, which turns the bearer token into an account id.
 */
#include "cloud/CloudServer.h"

#include <httplib.h>
#include <sodium.h>

#include <nlohmann/json.hpp>
#include <semaphore>
#include <stdexcept>

#include "cloud/CloudStorage.h"
#include "cloud/Names.h"
#include "platform/core/JsonText.h"

namespace bm::cloud {
namespace {

using json = nlohmann::json;

std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void Reply(httplib::Response& res, int status, const json& body = json::object()) {
  res.status = status;
  res.set_content(body.dump(), "application/json");
}

void Fail(httplib::Response& res, int status, const std::string& error) { Reply(res, status, {{"error", error}}); }

// A request's body as JSON. Fields are looked up in it whatever it holds: in
// anything but an object they are missing.
JsonText Body(const httplib::Request& req) { return ParseJsonText(req.body); }

// The answer to a body without the fields asked for: `shape`, and where the body
// goes wrong when it is no JSON at all ("line 1, column 9: ...").
std::string Expected(const JsonText& body, const std::string& shape) {
  return body ? shape : "the body is no JSON (" + body.error + "); " + shape;
}

// Gives nothing for a missing key as well as for a value of another type, so {"name": 5} is
// answered like a body without a name.
std::optional<std::string> StringField(const json& body, const char* key) {
  const auto it = body.find(key);
  if (it == body.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

std::string Base64(const std::string& bytes) {
  // The encoded length counts the terminating zero that sodium writes, so the buffer needs room
  // for it until it is dropped below.
  std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  out.pop_back();  // the terminating zero
  return out;
}

std::optional<std::string> FromBase64(const std::string& text) {
  // Three bytes for each full group of four characters, and three more for an incomplete last
  // group: 8 characters get 9 bytes, of which at most 6 are used. `length` then cuts the string to
  // what was decoded.
  std::string bytes(text.size() / 4 * 3 + 3, '\0');
  std::size_t length = 0;
  const char* end = nullptr;
  // Given an end pointer, sodium may stop at a foreign character and still report success.
  // Comparing `end` with the end of the text refuses such input instead of storing a cut-off game.
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(), text.size(),
                        nullptr, &length, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size())
    return std::nullopt;
  bytes.resize(length);
  return bytes;
}

constexpr std::size_t kLongestPassword = 1024;
// Both password limits are compared with size(), so they count bytes: a letter that takes two
// bytes in UTF-8 counts twice.
constexpr std::size_t kShortestPassword = 8;
constexpr std::size_t kLongestDescription = 1024;

}  // namespace

struct CloudServer::Impl {
  CloudStorage& storage;
  CloudServerSettings settings;
  std::unique_ptr<httplib::Server> http;
  // Each interactive hash takes 64 MiB: at most a few at once.
  std::counting_semaphore<64> hashing{4};
  // Checked against for names without an account, so that the answer's time does
  // not tell which names exist.
  std::string decoyHash;

  Impl(CloudStorage& s, CloudServerSettings c) : storage(s), settings(std::move(c)) {}

  // Runs `work` while holding one of the four hashing slots and returns its result; a fifth caller
  // waits in acquire(). The slot is given back by a destructor, so it is freed even when `work`
  // throws. Otherwise four such faults would block every later sign-in.
  template <class F>
  auto Hashing(F&& work) {
    hashing.acquire();
    struct Release {
      std::counting_semaphore<64>& s;
      ~Release() { s.release(); }
    } release{hashing};
    return work();
  }

  // The account of the request's token, or nothing (the reply is then set).
  std::optional<std::int64_t> Player(const httplib::Request& req, httplib::Response& res) {
    const std::string header = req.get_header_value("Authorization");
    const std::string prefix = "Bearer ";
    const std::string token = header.rfind(prefix, 0) == 0 ? header.substr(prefix.size()) : std::string();
    // The form of the token is checked first, so a malformed header costs neither a hash nor a
    // storage lookup.
    if (token.size() != 64 || token.find_first_not_of("0123456789abcdef") != std::string::npos) {
      Fail(res, 401, "sign in first");
      return std::nullopt;
    }
    const auto account = storage.AccountOfToken(TokenHash(token), NowMs());
    if (!account) Fail(res, 401, "sign in first");
    return account;
  }

  void SignUp(const httplib::Request& req, httplib::Response& res) {
    const JsonText body = Body(req);
    const auto name = StringField(body.value, "name");
    const auto password = StringField(body.value, "password");
    if (!name || !password) return Fail(res, 400, Expected(body, "expected {\"name\", \"password\"}"));
    if (!IsValidAccountName(*name)) return Fail(res, 400, "bad account name");
    if (password->size() < kShortestPassword || password->size() > kLongestPassword)
      return Fail(res, 400, "a password has 8 to 1024 characters");
    // Hashing comes after the length checks, so a refused password takes no slot. CreateAccount
    // itself reports a taken name; there is no separate lookup before it that a second sign-up
    // could slip past.
    const std::string hash = Hashing([&] { return HashPassword(*password, settings.hashStrength); });
    if (!storage.CreateAccount(*name, hash)) return Fail(res, 409, "name taken");
    Reply(res, 201, {{"name", *name}});
  }

  // The wait after `failures` failed sign-ins in a row. With the default settings failures 1 to 3
  // cost nothing, the 4th 1 s, the 5th 2 s and the 12th 256 s; the 13th doubles to 512 s and is
  // cut to 300 s. The loop stops once the limit is reached, so a large count cannot overflow the
  // delay.
  std::chrono::milliseconds DelayAfter(int failures) const {
    const int slowed = failures - settings.freeFailedSignIns;
    if (slowed <= 0) return std::chrono::milliseconds(0);
    auto delay = settings.firstSignInDelay;
    for (int i = 1; i < slowed && delay < settings.longestSignInDelay; ++i) delay *= 2;
    return std::min(delay, settings.longestSignInDelay);
  }

  void SignIn(const httplib::Request& req, httplib::Response& res) {
    const JsonText body = Body(req);
    const auto name = StringField(body.value, "name");
    const auto password = StringField(body.value, "password");
    if (!name || !password) return Fail(res, 400, Expected(body, "expected {\"name\", \"password\"}"));
    // Answered like a wrong password, so that the reply does not tell which part was at fault.
    if (!IsValidAccountName(*name) || password->size() > kLongestPassword) return Fail(res, 401, "wrong name or password");
    const auto account = storage.FindAccount(*name);
    if (!account) {
      Hashing([&] { return PasswordMatches(decoyHash, *password); });
      return Fail(res, 401, "wrong name or password");
    }
    const std::int64_t now = NowMs();
    // Tested before the password, so an attempt during the wait costs no hash and does not
    // lengthen the wait.
    if (now < account->signInAllowedAtMs) {
      // Rounded up to whole seconds: 1500 ms left gives 2. Rounding down would invite the client
      // back too early.
      res.set_header("Retry-After", std::to_string((account->signInAllowedAtMs - now + 999) / 1000));
      return Fail(res, 429, "too many failed sign-ins; wait");
    }
    if (!Hashing([&] { return PasswordMatches(account->passwordHash, *password); })) {
      // The account was read before this attempt, so 1 is added to count the present failure.
      storage.RecordFailedSignIn(account->id, now + DelayAfter(account->failedSignIns + 1).count());
      return Fail(res, 401, "wrong name or password");
    }
    if (account->failedSignIns > 0) storage.ClearFailedSignIns(account->id);
    const std::string token = NewToken();
    const std::int64_t expires = now + settings.tokenLifetime.count();
    // Storage receives only the hash; the token itself goes out once, in the reply below, and
    // cannot be read back later.
    storage.AddToken(TokenHash(token), account->id, expires);
    Reply(res, 200, {{"token", token}, {"expiresAtMs", expires}});
  }

  void SignOut(const httplib::Request& req, httplib::Response& res) {
    if (!Player(req, res)) return;
    // Player has accepted the header by now, so it starts with "Bearer " and its 7 characters can
    // be cut off without a further check.
    storage.RevokeToken(TokenHash(req.get_header_value("Authorization").substr(7)));
    res.status = 204;
  }

  void ReadGame(const httplib::Request& req, httplib::Response& res) {
    const auto player = Player(req, res);
    if (!player) return;
    const std::string name = req.matches[1];
    if (!IsValidSavedGameName(name)) return Fail(res, 400, "bad saved-game name");
    const auto game = storage.ReadGame(*player, name);
    if (!game) return Fail(res, 404, "no such saved game");
    Reply(res, 200, {{"name", name}, {"data", Base64(game->data)}, {"playedTimeMs", game->playedTimeMs},
                     {"description", game->description}, {"savedAtMs", game->savedAtMs}});
  }

  void CommitGame(const httplib::Request& req, httplib::Response& res) {
    const auto player = Player(req, res);
    if (!player) return;
    const std::string name = req.matches[1];
    if (!IsValidSavedGameName(name)) return Fail(res, 400, "bad saved-game name");
    const JsonText body = Body(req);
    const auto data = StringField(body.value, "data");
    const auto description = StringField(body.value, "description");
    const auto played = body.value.find("playedTimeMs");
    // The number must be written as an integer: 1.5 and 1.0 are both refused.
    if (!data || !description || played == body.value.end() || !played->is_number_integer())
      return Fail(res, 400, Expected(body, "expected {\"data\" (base64), \"playedTimeMs\", \"description\"}"));
    const auto bytes = FromBase64(*data);
    if (!bytes) return Fail(res, 400, "data is not base64");
    const std::int64_t playedTimeMs = played->get<std::int64_t>();
    if (playedTimeMs < 0) return Fail(res, 400, "played time is negative");
    if (description->size() > kLongestDescription) return Fail(res, 400, "description too long");
    if (description->find('\0') != std::string::npos) return Fail(res, 400, "description holds a NUL character");
    const SavedGame game{*bytes, playedTimeMs, *description, NowMs()};
    // The storage compares and writes in one transaction, so two devices saving at once cannot
    // both pass an outdated check. An equal played time is not shorter and replaces the stored
    // version.
    if (storage.CommitGame(*player, name, game) == CommitOutcome::ShorterPlayedTime) {
      // Read in a separate step after the refusal, so the game may be absent by then; the 409 goes
      // out without "stored" in that case.
      const auto stored = storage.ReadGame(*player, name);
      json answer = {{"error", "the stored version has a longer played time"}};
      if (stored)
        answer["stored"] = {{"playedTimeMs", stored->playedTimeMs}, {"description", stored->description},
                            {"savedAtMs", stored->savedAtMs}};
      return Reply(res, 409, answer);
    }
    Reply(res, 200, {{"name", name}, {"playedTimeMs", playedTimeMs}, {"savedAtMs", game.savedAtMs}});
  }
};

CloudServer::CloudServer(CloudStorage& storage, CloudServerSettings settings)
    : impl_(std::make_unique<Impl>(storage, std::move(settings))) {
  // Must come before HashPassword and NewToken, which rely on sodium.
  StartSodium();
  const auto& s = impl_->settings;
  // Made with the same strength as real accounts, so that checking against it takes about as long;
  // the random password is kept nowhere.
  impl_->decoyHash = HashPassword(NewToken(), s.hashStrength);
  // Either path alone selects TLS, so a half-filled configuration does not fall back to plain
  // HTTP.
  if (!s.certificateFile.empty() || !s.privateKeyFile.empty()) {
    auto tls = std::make_unique<httplib::SSLServer>(s.certificateFile.c_str(), s.privateKeyFile.c_str());
    if (!tls->is_valid()) throw std::runtime_error("cannot load the TLS certificate or key");
    impl_->http = std::move(tls);
  } else {
    impl_->http = std::make_unique<httplib::Server>();
  }
  auto& http = *impl_->http;
  const int threads = s.threads;
  // The server takes ownership of the pool. `threads` is captured by value because this function
  // runs later, when serving starts.
  http.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
  http.set_payload_max_length(s.maxBodyBytes);
  // Five seconds and 0 microseconds, so a stalled client cannot hold a pool thread for good.
  http.set_read_timeout(5, 0);
  http.set_write_timeout(5, 0);

  Impl* impl = impl_.get();
  // Storage faults answer 500 and are not the client's to see in detail.
  auto guarded = [impl](void (Impl::*handler)(const httplib::Request&, httplib::Response&)) {
    // Wraps a member function as a route handler. The raw pointer stays valid because Impl owns
    // the server that holds these handlers.
    return [impl, handler](const httplib::Request& req, httplib::Response& res) {
      try {
        (impl->*handler)(req, res);
      } catch (const std::exception&) {
        Fail(res, 500, "server fault");
      }
    };
  };
  http.Get("/health", [](const httplib::Request&, httplib::Response& res) { Reply(res, 200, {{"status", "ok"}}); });
  http.Post("/v1/accounts", guarded(&Impl::SignUp));
  http.Post("/v1/sessions", guarded(&Impl::SignIn));
  http.Delete("/v1/sessions", guarded(&Impl::SignOut));
  http.Get(R"(/v1/saves/([^/]*))", guarded(&Impl::ReadGame));
  http.Put(R"(/v1/saves/([^/]*))", guarded(&Impl::CommitGame));
}

CloudServer::~CloudServer() { Stop(); }

int CloudServer::Bind(const std::string& host, int port) {
  // The free port is chosen by the system, so callers must use the returned number and not the 0
  // they passed.
  if (port == 0) return impl_->http->bind_to_any_port(host);
  return impl_->http->bind_to_port(host, port) ? port : -1;
}

bool CloudServer::Serve() { return impl_->http->listen_after_bind(); }

bool CloudServer::IsServing() const { return impl_->http->is_running(); }

void CloudServer::Stop() {
  if (impl_ && impl_->http) impl_->http->stop();
}

}  // namespace bm::cloud
