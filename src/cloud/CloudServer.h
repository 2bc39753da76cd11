#pragma once
// The games-service server: HTTP with JSON, served by a pool of threads.
//   GET    /health                 200
//   POST   /v1/accounts            {"name","password"}          201, 409 taken
//   POST   /v1/sessions            {"name","password"}          200 {"token","expiresAtMs"}, 401, 429 slowed
//   DELETE /v1/sessions            (the token)                  204: the token is revoked
//   GET    /v1/saves/NAME          (the token)                  200 {"data"(base64),"playedTimeMs",
//                                                                   "description","savedAtMs"}, 404
//   PUT    /v1/saves/NAME          {"data","playedTimeMs","description"}  200, 409 shorter played time
// The token goes in "Authorization: Bearer TOKEN" and is checked on every request;
// a player reaches only its own saved games.
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "cloud/Credentials.h"

namespace bm::cloud {

class CloudStorage;

struct CloudServerSettings {
  HashStrength hashStrength = HashStrength::Interactive;
  std::chrono::milliseconds tokenLifetime = std::chrono::hours(24 * 30);
  std::size_t maxBodyBytes = 4 * 1024 * 1024;   // a request body larger than this gets 413
  int freeFailedSignIns = 3;                     // failures before sign-ins are slowed
  std::chrono::milliseconds firstSignInDelay = std::chrono::seconds(1);  // doubles per further failure
  std::chrono::milliseconds longestSignInDelay = std::chrono::minutes(5);
  int threads = 32;
  // Both set: TLS.
  std::string certificateFile;
  std::string privateKeyFile;
};

class CloudServer {
public:
  // The storage outlives the server. Throws std::runtime_error when the TLS files
  // cannot be loaded.
  CloudServer(CloudStorage& storage, CloudServerSettings settings);
  ~CloudServer();
  CloudServer(const CloudServer&) = delete;
  CloudServer& operator=(const CloudServer&) = delete;

  // Port 0 picks a free port. Returns the bound port, or -1.
  int Bind(const std::string& host, int port);
  // Serves until Stop(); false when it could not serve.
  bool Serve();
  // True once Serve() accepts connections, until it returns.
  bool IsServing() const;
  // Ends Serve(); has no effect before IsServing() is true.
  void Stop();

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace bm::cloud
