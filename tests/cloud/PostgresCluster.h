#pragma once
// A throwaway PostgreSQL cluster for one test program: made in a fresh folder of
// /tmp on first use (initdb and pg_ctl from the installed server, run as the
// postgres user when the tests run as root, since initdb refuses root), reachable
// only through a socket in that folder, stopped and removed when the program ends.
// Every test takes a new empty database on it.
#include <libpq-fe.h>
#include <pwd.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace bm::test {

class PostgresCluster {
 public:
  static PostgresCluster& Shared() {
    static PostgresCluster cluster;
    return cluster;
  }

  // Empty when the cluster runs; else why it does not.
  const std::string& problem() const { return problem_; }

  // A new empty database as a connection URI, or "" (with problem() set).
  std::string NewDatabase() {
    if (!problem_.empty()) return "";
    static std::atomic<int> next = 0;
    const std::string name = "game_" + std::to_string(getpid()) + "_" + std::to_string(next++);
    PGconn* admin = PQconnectdb(Uri("postgres").c_str());
    const bool connected = PQstatus(admin) == CONNECTION_OK;
    PGresult* r = connected ? PQexec(admin, ("CREATE DATABASE " + name).c_str()) : nullptr;
    const bool made = r && PQresultStatus(r) == PGRES_COMMAND_OK;
    if (!made) problem_ = std::string("cannot make a database: ") + PQerrorMessage(admin);
    PQclear(r);
    PQfinish(admin);
    return made ? Uri(name) : "";
  }

  ~PostgresCluster() {
    if (dir_.empty()) return;
    if (started_) Run(bin_ + "/pg_ctl -D " + dir_ + "/data -m immediate -w stop >/dev/null 2>&1");
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  PostgresCluster(const PostgresCluster&) = delete;
  PostgresCluster& operator=(const PostgresCluster&) = delete;

 private:
  PostgresCluster() {
    bin_ = ServerPrograms();
    if (bin_.empty()) {
      problem_ = "no PostgreSQL server programs (initdb, pg_ctl) are installed (tools/install-deps.sh installs them)";
      return;
    }
    char pattern[] = "/tmp/bmpg.XXXXXX";  // short: a socket path has at most 107 bytes
    if (!mkdtemp(pattern)) {
      problem_ = "cannot make a folder in /tmp";
      return;
    }
    dir_ = pattern;
    if (geteuid() == 0) {
      const passwd* pg = getpwnam("postgres");
      if (!pg || chown(dir_.c_str(), pg->pw_uid, pg->pw_gid) != 0) {
        problem_ = "running as root, but there is no postgres user to run the cluster";
        return;
      }
      asUser_ = "runuser -u postgres -- ";
    }
    if (Run(bin_ + "/initdb -D " + dir_ + "/data -U test -A trust -E UTF8 --locale=C.UTF-8 --no-sync >" + dir_ +
            "/initdb.log 2>&1") != 0) {
      problem_ = "initdb failed: " + ReadFile(dir_ + "/initdb.log");
      return;
    }
    const std::string options = "-k " + dir_ +
                                " -c listen_addresses='' -c fsync=off -c shared_buffers=16MB"
                                " -c max_connections=60 -c dynamic_shared_memory_type=mmap";
    if (Run(bin_ + "/pg_ctl -D " + dir_ + "/data -l " + dir_ + "/log -w -t 30 -o \"" + options + "\" start" +
            " >/dev/null 2>&1") != 0) {
      problem_ = "the cluster did not start: " + ReadFile(dir_ + "/log");
      return;
    }
    started_ = true;
  }

  std::string Uri(const std::string& database) const {
    return "postgresql:///" + database + "?host=" + dir_ + "&user=test";
  }

  int Run(const std::string& command) const { return std::system((asUser_ + command).c_str()); }

  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The server's programs: pg_config knows where the installed version keeps them.
  static std::string ServerPrograms() {
    std::string bin;
    if (FILE* p = popen("pg_config --bindir 2>/dev/null", "r")) {
      char line[512] = {};
      if (std::fgets(line, sizeof line, p)) bin = line;
      pclose(p);
    }
    while (!bin.empty() && (bin.back() == '\n' || bin.back() == ' ')) bin.pop_back();
    if (!bin.empty() && std::filesystem::exists(bin + "/initdb")) return bin;
    for (const char* version : {"17", "16", "15"}) {
      const std::string candidate = std::string("/usr/lib/postgresql/") + version + "/bin";
      if (std::filesystem::exists(candidate + "/initdb")) return candidate;
    }
    return "";
  }

  std::string bin_, dir_, asUser_;
  std::string problem_;
  bool started_ = false;
};

}  // namespace bm::test
