/*
 * Signs a player in to a games server and loads and stores saved games there as base64 inside
 * JSON. Each public operation posts a task to the worker, which makes blocking HTTP requests and
 * hands back a closure that logs the warning and calls the caller's answer. Signing in comes
 * first: it fills the token that the other operations check and send. Opening or committing a game
 * leaves its bytes in a cache that reading uses before it asks the server. The token is shared
 * between threads under the mutex, while the cache belongs to the worker's tasks alone.
 */
#include "platform/services/CloudGamesService.h"

#include <fcntl.h>
#include <httplib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/core/Fields.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/services/Base64.h"
#include "platform/services/SavedGameFile.h"

namespace bm {

// What one request came back with; `warning` is logged on the main thread.
struct CloudGamesService::Reply {
  int status = -1;  // HTTP status, -1 when no answer came
  httplib::Error error = httplib::Error::Success;
  Json body;            // not an object when the answer is no JSON or empty
  std::string damage;   // why the answer cannot be read ("line 1, column 9: ..."), or empty
  std::string request;  // "GET /v1/saves/GameData", for the log
};

namespace {

// Maps a reply to the status callers see. A 404 would end up as InternalError here, so Open and
// Read deal with it before they ask.
ServiceStatus StatusOf(const CloudGamesService::Reply& r) {
  if (r.status < 0 && r.error == httplib::Error::Canceled) return ServiceStatus::BadData;  // too large
  // The library reports a read that ran out of time as Error::Read, the same as one that broke
  // off, so both count as Timeout.
  if (r.status < 0)
    return r.error == httplib::Error::ConnectionTimeout || r.error == httplib::Error::Read ? ServiceStatus::Timeout
                                                                                          : ServiceStatus::NetworkError;
  if (r.status == 401) return ServiceStatus::NotSignedIn;
  if (r.status == 409) return ServiceStatus::ConflictLost;
  return r.status >= 200 && r.status < 300 ? ServiceStatus::Success : ServiceStatus::InternalError;
}

// Gives an empty string, which means signed out, for a missing file as well as for a malformed
// token. Extraction stops at white space, so the newline WriteToken adds is not part of the token.
std::string ReadToken(const std::filesystem::path& file) {
  if (file.empty()) return "";
  std::ifstream in(file);
  std::string token;
  in >> token;
  // The server's tokens are 64 hex digits; anything else is no token of it.
  const bool hex = token.size() == 64 && token.find_first_not_of("0123456789abcdef") == std::string::npos;
  return hex ? token : "";
}

// Written through a temporary file created for its owner alone.
bool WriteToken(const std::filesystem::path& file, const std::string& token) {
  if (file.empty()) return false;
  // The temporary file lies in the same folder as the real one, since rename replaces a file in
  // one step only within a file system.
  const auto temp = file.parent_path() / ("." + file.filename().string() + ".tmp");
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const std::string line = token + "\n";
  // The mode given to open counts only when the file is created, so fchmod also narrows a
  // temporary file left by an earlier run. A short write is a failure, and fsync comes before the
  // rename so that the final name does not end up on unwritten data.
  const bool ok = ::fchmod(fd, 0600) == 0 && ::write(fd, line.data(), line.size()) == ssize_t(line.size()) &&
                  ::fsync(fd) == 0;
  ::close(fd);
  if (!ok || ::rename(temp.c_str(), file.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

// For the log: the answer's "error" text when it has one, or what is wrong with it.
std::string WhyOf(const CloudGamesService::Reply& r) {
  // Without an HTTP status, damage is set only for an answer cut off at the size limit; otherwise
  // the library's own error text explains the failure.
  if (r.status < 0) return r.damage.empty() ? httplib::to_string(r.error) : r.damage;
  std::string why = "HTTP " + std::to_string(r.status);
  if (r.body.is_object() && r.body.contains("error") && r.body["error"].is_string())
    why += " (" + r.body["error"].get<std::string>() + ")";
  else if (!r.damage.empty())
    why += " (its answer is no JSON: " + r.damage + ")";
  return why;
}

// For the log: what is wrong with an answer that should have held a saved game.
std::string NoSavedGameIn(const CloudGamesService::Reply& r, const std::string& server) {
  const std::string answer = "games service: the answer of " + server + " to " + r.request;
  return r.damage.empty() ? answer + " holds no saved game" : answer + " is unreadable: " + r.damage;
}

}  // namespace

// The token is read through config_, not the moved-from parameter; this relies on config_ being
// declared before token_ in the class, as members are initialised in that order.
CloudGamesService::CloudGamesService(GamesServiceConfig config)
    : config_(std::move(config)), token_(ReadToken(config_.sessionFile)) {}

bool CloudGamesService::IsSignedIn() const { return !Token().empty(); }

std::string CloudGamesService::Token() const {
  std::lock_guard lock(mutex_);
  return token_;
}

// Signs out in memory first, then on disk, so the next start does not pick the token up again. The
// error code keeps remove from throwing when the file cannot be deleted.
void CloudGamesService::DropToken() {
  {
    std::lock_guard lock(mutex_);
    token_.clear();
  }
  std::error_code ec;
  if (!config_.sessionFile.empty()) std::filesystem::remove(config_.sessionFile, ec);
}

std::string CloudGamesService::PlayerName() const { return IsSignedIn() ? config_.account : ""; }

// Runs one request and waits for it, so it is called only from tasks on the worker. Failures come
// back inside the Reply: no answer leaves status at -1 with the error set, while an answer that
// does not parse keeps its HTTP status and puts the reason in damage.
CloudGamesService::Reply CloudGamesService::Request(const char* method, const std::string& path,
                                                    const std::string& body, bool authorised) {
  httplib::Client client(config_.server);
  Reply reply;
  reply.request = std::string(method) + " " + path;
  if (!client.is_valid()) {
    reply.error = httplib::Error::Connection;
    return reply;
  }
  client.set_connection_timeout(5, 0);
  client.set_read_timeout(10, 0);
  client.set_write_timeout(10, 0);
  if (config_.server.starts_with("https://")) {
    client.enable_server_certificate_verification(true);
    if (!config_.caCertificate.empty()) client.set_ca_cert_path(config_.caCertificate.string());
  }
  httplib::Request request;
  request.method = method;
  request.path = path;
  if (authorised) request.set_header("Authorization", "Bearer " + Token());
  if (!body.empty()) {
    request.set_header("Content-Type", "application/json");
    request.body = body;
  }
  // The answer is taken in up to the size of a saved game: a larger one is cut off
  // there rather than held in memory whole.
  std::string answer;
  // Returning false makes the library stop the transfer and report Error::Canceled, which becomes
  // the damage text below and BadData in StatusOf. With a receiver set, the body arrives only here
  // and not in the library's response.
  request.content_receiver = [&answer](const char* data, std::size_t length, std::uint64_t, std::uint64_t) {
    if (answer.size() + length > kLargestSavedGameBytes) return false;
    answer.append(data, length);
    return true;
  };
  httplib::Result r = client.send(request);
  if (!r) {
    reply.error = r.error();
    if (reply.error == httplib::Error::Canceled)
      reply.damage = "larger than " + std::to_string(kLargestSavedGameBytes >> 20) + " MB, left unread";
    return reply;
  }
  reply.status = r->status;
  if (!answer.empty()) {
    JsonText parsed = ParseJsonText(answer);
    reply.body = std::move(parsed.value);
    reply.damage = std::move(parsed.error);
  }
  // Only a request that carried the token proves it stale; a 401 to the sign-in itself means
  // refused credentials and leaves the session alone.
  if (authorised && reply.status == 401) DropToken();
  return reply;
}

// A session that is already held counts as signed in without asking the server, so a stale one
// shows up only at the next authorised request. Otherwise the password is exchanged for a token,
// after opening the account if the configuration wants that.
void CloudGamesService::SignIn(SignInAnswer answer) {
  worker_.Post([this, answer = std::move(answer)]() -> ServiceWorker::Answer {
    auto reply = [answer](bool yes, std::string warning) -> ServiceWorker::Answer {
      // The closure runs after the task has returned, so it must hold copies of the answer and the
      // warning rather than references.
      return [=] {
        if (!warning.empty()) LogWarning(warning);
        answer(yes);
      };
    };
    if (!Token().empty()) return reply(true, "");
    if (config_.password.empty())
      return reply(false, "games service: no session with " + config_.server + " and no password to sign in " +
                              config_.account + " with; not signed in");
    const std::string credentials = Json{{"name", config_.account}, {"password", config_.password}}.dump();
    if (config_.createAccount) {
      const Reply made = Request("POST", "/v1/accounts", credentials, false);
      // 409 means the account exists already, the normal case on later sign-ins with createAccount
      // set, so the exchange for a session goes on.
      if (made.status != 201 && made.status != 409)
        return reply(false, "games service: the account " + config_.account + " could not be opened: " + WhyOf(made));
    }
    const Reply session = Request("POST", "/v1/sessions", credentials, false);
    const std::string token = session.status == 200 && session.body.is_object() && session.body.contains("token") &&
                                      session.body["token"].is_string()
                                  ? session.body["token"].get<std::string>()
                                  : "";
    if (token.empty())
      return reply(false, "games service: " + config_.server + " refused to sign in " + config_.account + ": " +
                              WhyOf(session));
    {
      std::lock_guard lock(mutex_);
      token_ = token;
    }
    // The token is already in force, so a failed write still answers yes; only the next start is
    // affected. The lock was released before this, so callers of IsSignedIn do not wait for the
    // disk.
    if (!WriteToken(config_.sessionFile, token))
      return reply(true, "games service: the session could not be kept in " + config_.sessionFile.string() +
                             "; the next start signs in again");
    return reply(true, "");
  });
}

// Fetches metadata and data in one request and keeps the data for Read. The data source and
// conflict resolution are ignored. The metadata has isOpen set only on success, and Read and
// Commit refuse a game without it.
void CloudGamesService::Open(std::string name, DataSource, ConflictResolution, OpenAnswer answer) {
  worker_.Post([this, name = std::move(name), answer = std::move(answer)]() -> ServiceWorker::Answer {
    SavedGameMetadata game{name, 0, "", false};
    auto reply = [answer](ServiceStatus s, SavedGameMetadata g, std::string warning = "") -> ServiceWorker::Answer {
      return [=] {
        if (!warning.empty()) LogWarning(warning);
        answer(s, g);
      };
    };
    if (Token().empty()) return reply(ServiceStatus::NotSignedIn, game);
    // The name becomes part of the request path, so it is checked before it is joined on.
    if (!IsSavedGameName(name)) return reply(ServiceStatus::InternalError, game);
    const Reply r = Request("GET", "/v1/saves/" + name, "", true);
    // Dropped before the outcome is known, so that after a failed open Read cannot serve bytes
    // from an earlier one.
    cache_.erase(name);
    if (r.status == 404) {  // never committed: an empty saved game
      game.isOpen = true;
      cache_[name] = {};
      return reply(ServiceStatus::Success, game);
    }
    if (StatusOf(r) != ServiceStatus::Success)
      return reply(StatusOf(r), game, r.damage.empty() ? "" : NoSavedGameIn(r, config_.server));
    const Json& b = r.body;
    // On a const Json, [] with an absent key is undefined behaviour, so contains has to come
    // first, here and for the fields below.
    const auto data = b.is_object() && b.contains("data") && b["data"].is_string()
                          ? DecodeBase64(b["data"].get<std::string>())
                          : std::nullopt;
    // The played time is required and must be an integer: 1500 passes, 1500.5 or "1500" answers
    // BadData. The description may be absent and then stays empty.
    if (!data || !b.contains("playedTimeMs") || !b["playedTimeMs"].is_number_integer())
      return reply(ServiceStatus::BadData, game, NoSavedGameIn(r, config_.server));
    game.playedTimeMs = b["playedTimeMs"].get<std::int64_t>();
    if (b.contains("description") && b["description"].is_string()) game.description = b["description"];
    game.isOpen = true;
    cache_[name] = *data;
    return reply(ServiceStatus::Success, game);
  });
}

void CloudGamesService::Read(const SavedGameMetadata& game, ReadAnswer answer) {
  worker_.Post([this, game, answer = std::move(answer)]() -> ServiceWorker::Answer {
    auto reply = [answer](ServiceStatus s, std::vector<std::uint8_t> d,
                          std::string warning = "") -> ServiceWorker::Answer {
      return [=] {
        if (!warning.empty()) LogWarning(warning);
        answer(s, d);
      };
    };
    if (Token().empty()) return reply(ServiceStatus::NotSignedIn, {});
    if (!game.isOpen || !IsSavedGameName(game.name)) return reply(ServiceStatus::InternalError, {});
    // The data came with the open.
    if (const auto cached = cache_.find(game.name); cached != cache_.end()) return reply(ServiceStatus::Success, cached->second);
    // Reached after a later open of the same name failed and emptied its entry. The bytes fetched
    // here are not cached, so another Read asks again.
    const Reply r = Request("GET", "/v1/saves/" + game.name, "", true);
    if (r.status == 404) return reply(ServiceStatus::Success, {});
    if (StatusOf(r) != ServiceStatus::Success)
      return reply(StatusOf(r), {}, r.damage.empty() ? "" : NoSavedGameIn(r, config_.server));
    const auto data = r.body.is_object() && r.body.contains("data") && r.body["data"].is_string()
                          ? DecodeBase64(r.body["data"].get<std::string>())
                          : std::nullopt;
    return data ? reply(ServiceStatus::Success, *data)
                : reply(ServiceStatus::BadData, {}, NoSavedGameIn(r, config_.server));
  });
}

void CloudGamesService::Commit(const SavedGameMetadata& game, SavedGameUpdate update, std::vector<std::uint8_t> data,
                               CommitAnswer answer) {
  worker_.Post([this, game, update = std::move(update), data = std::move(data),
                answer = std::move(answer)]() -> ServiceWorker::Answer {
    auto reply = [answer](ServiceStatus s, SavedGameMetadata g) -> ServiceWorker::Answer {
      return [=] { answer(s, g); };
    };
    if (Token().empty()) return reply(ServiceStatus::NotSignedIn, game);
    if (!game.isOpen || !IsSavedGameName(game.name)) return reply(ServiceStatus::InternalError, game);
    // The replace handler swaps invalid UTF-8 in the description for the replacement character;
    // the default handler would throw from dump inside the worker task.
    const std::string body = Json{{"data", EncodeBase64(data)},
                                  {"playedTimeMs", std::max<std::int64_t>(0, update.playedTimeMs)},
                                  {"description", update.description}}
                                 .dump(-1, ' ', false, Json::error_handler_t::replace);
    const Reply r = Request("PUT", "/v1/saves/" + game.name, body, true);
    // A 409 comes out as ConflictLost. On any failure the caller gets its own metadata back and
    // the cache keeps what it had.
    if (StatusOf(r) != ServiceStatus::Success) return reply(StatusOf(r), game);
    // Keeps Read in step with the server: after a commit it returns the new bytes, not those of
    // the open.
    cache_[game.name] = data;
    SavedGameMetadata saved{game.name, update.playedTimeMs, update.description, true};
    return reply(ServiceStatus::Success, saved);
  });
}

}  // namespace bm
