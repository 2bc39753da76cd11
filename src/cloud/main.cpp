// brinmoor-cloud: the games-service server.
//   brinmoor-cloud --listen 127.0.0.1:PORT --database FILE-or-postgresql-URI [--cert FILE --key FILE]
// A database starting with postgresql:// (or postgres://) is a PostgreSQL
// connection string; anything else is an SQLite file, made on first start.
// Port 0 picks a free port; the bound address is printed once serving can begin.
#include <csignal>
#include <cstdio>
#include <iostream>
#include <pthread.h>
#include <string>
#include <thread>

#include "cloud/CloudServer.h"
#include "cloud/OpenCloudStorage.h"

namespace {

int Usage(const std::string& problem) {
  std::cerr << "brinmoor-cloud: " << problem << "\n"
            << "usage: brinmoor-cloud --listen HOST:PORT --database FILE-or-postgresql-URI [--cert FILE --key FILE]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string listen, database;
  bm::cloud::CloudServerSettings settings;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return Usage("missing value after " + arg);
    const std::string value = argv[++i];
    if (arg == "--listen") listen = value;
    else if (arg == "--database") database = value;
    else if (arg == "--cert") settings.certificateFile = value;
    else if (arg == "--key") settings.privateKeyFile = value;
    else return Usage("unknown option " + arg);
  }
  const auto colon = listen.rfind(':');
  if (listen.empty() || colon == std::string::npos) return Usage("--listen HOST:PORT is required");
  if (database.empty()) return Usage("--database FILE-or-postgresql-URI is required");
  if (settings.certificateFile.empty() != settings.privateKeyFile.empty())
    return Usage("--cert and --key go together");
  const std::string host = listen.substr(0, colon);
  int port = -1;
  try {
    port = std::stoi(listen.substr(colon + 1));
  } catch (const std::exception&) {
  }
  if (port < 0 || port > 65535) return Usage("bad port in --listen");

  // SIGINT and SIGTERM stop the server from a thread of its own (a signal handler
  // may not call into the server); blocked before any other thread starts.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  try {
    const auto storage = bm::cloud::OpenCloudStorage(database);
    bm::cloud::CloudServer server(*storage, settings);
    const int bound = server.Bind(host, port);
    if (bound < 0) {
      std::cerr << "brinmoor-cloud: cannot listen on " << listen << "\n";
      return 1;
    }
    std::thread stopper([&] {
      int signal = 0;
      sigwait(&stopSignals, &signal);
      server.Stop();
    });
    std::cout << "brinmoor-cloud listening on " << host << ":" << bound
              << (settings.certificateFile.empty() ? "" : " (TLS)") << std::endl;
    const bool served = server.Serve();
    pthread_kill(stopper.native_handle(), SIGTERM);  // ends the stopper when serving ended otherwise
    stopper.join();
    return served ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << "brinmoor-cloud: " << e.what() << "\n";
    return 1;
  }
}
