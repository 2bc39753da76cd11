#pragma once
// Runs the real program as a player's machine would, but on a leash: the run is
// killed when it outlasts its time or its memory grows past a bound, and the
// caller learns how it ended (exit status, signal, hang, memory), how long it took
// and its peak memory. For content that could once drive the game into a loop or
// into gigabytes.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace bm::testing {

struct RunLimits {
  double seconds = 60;
  long megabytes = 2048;  // resident memory
};

struct BoundedRun {
  bool started = false;
  int exitCode = -1;    // when it exited
  int signal = 0;       // when a signal ended it (not one of ours)
  bool hung = false;    // killed for outlasting its time
  bool bloated = false;  // killed for outgrowing its memory
  double seconds = 0;
  long peakMegabytes = 0;
  std::string output;  // standard output and error together

  bool ExitedCleanly() const { return started && !hung && !bloated && signal == 0 && exitCode >= 0; }
  std::string How() const {
    if (!started) return "could not be started";
    if (hung) return "hung (killed after " + std::to_string(seconds) + " s)";
    if (bloated) return "grew past its memory bound (killed at " + std::to_string(peakMegabytes) + " MB)";
    if (signal) return "ended by signal " + std::to_string(signal);
    return "exited " + std::to_string(exitCode) + " after " + std::to_string(seconds) + " s, peak " +
           std::to_string(peakMegabytes) + " MB";
  }
};

namespace bounded_detail {
inline long ResidentMegabytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      long kb = 0;
      status >> kb;
      return kb / 1024;
    }
    status.ignore(1 << 12, '\n');
  }
  return 0;
}
}  // namespace bounded_detail

// Runs `program` with `args`; `env` entries ("SDL_VIDEODRIVER=offscreen") are added
// to this process's environment. Output goes to `log`, which is read back.
inline BoundedRun RunBounded(const std::string& program, const std::vector<std::string>& args,
                             const std::vector<std::string>& env, const std::filesystem::path& log,
                             RunLimits limits = {}) {
  BoundedRun run;
  std::vector<std::string> argStore{program};
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStore(env);
  for (char** e = environ; *e; ++e) envStore.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&files, 1, 2);
  pid_t pid = 0;
  const auto start = std::chrono::steady_clock::now();
  const int spawned = posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  if (spawned != 0) return run;
  run.started = true;

  int status = 0;
  rusage usage{};
  for (;;) {
    const pid_t done = wait4(pid, &status, WNOHANG, &usage);
    if (done == pid) break;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long resident = bounded_detail::ResidentMegabytes(pid);
    run.peakMegabytes = std::max(run.peakMegabytes, resident);
    if (run.seconds > limits.seconds || resident > limits.megabytes) {
      (run.seconds > limits.seconds ? run.hung : run.bloated) = true;
      kill(pid, SIGKILL);
      wait4(pid, &status, 0, &usage);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.peakMegabytes = std::max(run.peakMegabytes, usage.ru_maxrss / 1024);
  if (!run.hung && !run.bloated) {
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  }
  std::ifstream in(log, std::ios::binary);
  run.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return run;
}

}  // namespace bm::testing
