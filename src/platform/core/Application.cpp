/*
 * Passes quit requests to the current engine, hands web addresses to a separate opener process
 * once IsOpenableUrl accepts them, and converts the system clock to local time.
 */
#include "platform/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <ctime>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

extern char** environ;

namespace bm::Application {

void Quit() {
  if (Engine::HasCurrent()) Engine::Current().RequestQuit();
}

bool IsOpenableUrl(std::string_view url) {
  bool scheme = url.starts_with("https://") || url.starts_with("http://");
  if (!scheme || url.size() > 2048) return false;
  // Refuses control characters, spaces and DEL. The unsigned cast keeps bytes from 0x80 up from
  // comparing as negative.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  return true;
}

bool OpenURL(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    LogWarning("not opening \"", url, "\": only http and https addresses are opened");
    return false;
  }
  std::string address(url);
  char opener[] = "xdg-open";
  char* argv[] = {opener, address.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ) != 0) {
    LogWarning("could not start xdg-open to open ", address);
    return false;
  }
  // The opener hands the address to the browser and exits; reap it off the main thread.
  std::thread([pid] {
    int status = 0;
    // Without this wait the finished child would stay behind as a zombie process.
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

LocalDateTime Now() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  // tm counts years from 1900 and months and days of the year from 0, so 1 January gives month 1
  // and dayOfYear 1.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, tm.tm_yday + 1};
}

}  // namespace bm::Application
