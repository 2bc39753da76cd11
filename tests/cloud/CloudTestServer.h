#pragma once
// A games-service server started in this process on a free port of 127.0.0.1,
// keeping its records in an SQLite file in a fresh folder or in a new database of
// the test program's throwaway PostgreSQL cluster, and a plain HTTP client's
// helpers for its calls. The server stops when the helper goes out of scope.
#include <httplib.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>

#include "cloud/CloudServer.h"
#include "cloud/OpenCloudStorage.h"
#include "cloud/PostgresCluster.h"
#include "store/TempDir.h"

namespace bm::test {

// Fast hashes: many accounts are made in a short test.
inline cloud::CloudServerSettings QuickSettings() {
  cloud::CloudServerSettings s;
  s.hashStrength = cloud::HashStrength::Minimum;
  return s;
}

// The two storages every server test runs against.
enum class Storage { Sqlite, Postgres };

inline void PrintTo(Storage kind, std::ostream* out) { *out << (kind == Storage::Sqlite ? "SQLite" : "PostgreSQL"); }

inline std::string StorageName(const ::testing::TestParamInfo<Storage>& info) {
  return info.param == Storage::Sqlite ? "Sqlite" : "Postgres";
}

// Where the storage of a new server keeps its records: a file in dir, or a new
// PostgreSQL database. Throws when the cluster cannot be had.
inline std::string NewDatabase(Storage kind, const TempDir& dir) {
  if (kind == Storage::Sqlite) return (dir / "cloud.db").string();
  std::string uri = PostgresCluster::Shared().NewDatabase();
  if (uri.empty()) throw std::runtime_error("PostgreSQL: " + PostgresCluster::Shared().problem());
  return uri;
}

class CloudTestServer {
 public:
  explicit CloudTestServer(Storage kind, cloud::CloudServerSettings settings = QuickSettings())
      : storage_(cloud::OpenCloudStorage(NewDatabase(kind, dir_))), server_(*storage_, std::move(settings)) {
    port_ = server_.Bind("127.0.0.1", 0);
    if (port_ <= 0) throw std::runtime_error("no free port");
    thread_ = std::thread([this] { server_.Serve(); });
  }
  ~CloudTestServer() {
    // A stop before Serve() listens would be lost: wait for it (bounded; a Serve()
    // that failed has returned already).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_.IsServing() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    server_.Stop();
    thread_.join();
  }
  CloudTestServer(const CloudTestServer&) = delete;
  CloudTestServer& operator=(const CloudTestServer&) = delete;

  int port() const { return port_; }
  cloud::CloudStorage& storage() { return *storage_; }
  httplib::Client Client() const {
    httplib::Client c("127.0.0.1", port_);
    c.set_connection_timeout(5, 0);
    c.set_read_timeout(10, 0);
    return c;
  }

 private:
  TempDir dir_;
  std::unique_ptr<cloud::CloudStorage> storage_;
  cloud::CloudServer server_;
  int port_ = 0;
  std::thread thread_;
};

inline httplib::Headers Bearer(const std::string& token) { return {{"Authorization", "Bearer " + token}}; }

inline int Status(const httplib::Result& r) { return r ? r->status : -1; }

// Signs up and in; the token, or "" on any failure.
inline std::string NewPlayer(httplib::Client& c, const std::string& name, const std::string& password = "sea-legs-42") {
  const std::string body = nlohmann::json{{"name", name}, {"password", password}}.dump();
  if (Status(c.Post("/v1/accounts", body, "application/json")) != 201) return "";
  auto r = c.Post("/v1/sessions", body, "application/json");
  if (Status(r) != 200) return "";
  return nlohmann::json::parse(r->body).value("token", "");
}

inline std::string CommitBody(const std::string& base64Data, long long playedTimeMs, const std::string& description) {
  return nlohmann::json{{"data", base64Data}, {"playedTimeMs", playedTimeMs}, {"description", description}}.dump();
}

inline httplib::Result Commit(httplib::Client& c, const std::string& token, const std::string& name,
                              const std::string& base64Data, long long playedTimeMs,
                              const std::string& description = "Saved") {
  return c.Put(("/v1/saves/" + name).c_str(), Bearer(token), CommitBody(base64Data, playedTimeMs, description),
               "application/json");
}

inline httplib::Result Read(httplib::Client& c, const std::string& token, const std::string& name) {
  return c.Get(("/v1/saves/" + name).c_str(), Bearer(token));
}

}  // namespace bm::test
