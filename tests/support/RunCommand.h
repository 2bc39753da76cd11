#pragma once
// Runs a shell command the way a player's script would, collecting what it prints
// on standard output (callers add "2>&1" when they want the errors too).
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace bm::testing {

// The command's exit status, or -1 when it could not be started or did not exit.
inline int RunCommand(const std::string& command, std::string* output = nullptr) {
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  std::string text;
  char buffer[512];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
  const int status = pclose(pipe);
  if (output) *output = std::move(text);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace bm::testing
