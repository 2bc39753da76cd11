#pragma once
// The brinmoor-cloud program started by a test on a free port of 127.0.0.1, read
// for the address it prints, and killed or stopped by the test.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace bm::test {

class CloudProcess {
 public:
  explicit CloudProcess(const std::string& database) {
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      execl(BM_CLOUD_EXE, BM_CLOUD_EXE, "--listen", "127.0.0.1:0", "--database", database.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    close(out[1]);
    // The first line: "brinmoor-cloud listening on 127.0.0.1:PORT". A blocking read
    // ends at the line or when the program exits (the pipe closes).
    FILE* in = fdopen(out[0], "r");
    char line[256] = {};
    if (in && std::fgets(line, sizeof line, in)) {
      const std::string text = line;
      const auto colon = text.rfind(':');
      if (colon != std::string::npos) port_ = std::atoi(text.c_str() + colon + 1);
    }
    if (in) std::fclose(in);
  }
  ~CloudProcess() { Kill(SIGTERM); }
  CloudProcess(const CloudProcess&) = delete;
  CloudProcess& operator=(const CloudProcess&) = delete;

  int port() const { return port_; }

  // Sends the signal and waits for the program to end.
  void Kill(int signal) {
    if (pid_ <= 0) return;
    kill(pid_, signal);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace bm::test
