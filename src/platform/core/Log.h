#pragma once
// The game's log: one line per message on standard error, with a level. Tests can
// capture the lines to check what was reported.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace bm {

enum class LogLevel { Info, Warning, Error };

void LogMessage(LogLevel level, std::string_view message);

// Joins the arguments with operator<< into one string: Str("port ", name, " at ", 3).
template <class... Args>
std::string Str(const Args&... args) {
  std::ostringstream out;
  (out << ... << args);
  return out.str();
}

template <class... Args>
void LogInfo(const Args&... args) { LogMessage(LogLevel::Info, Str(args...)); }
template <class... Args>
void LogWarning(const Args&... args) { LogMessage(LogLevel::Warning, Str(args...)); }
template <class... Args>
void LogError(const Args&... args) { LogMessage(LogLevel::Error, Str(args...)); }

// Replaces the sink (standard error) until the returned guard's scope ends; used by
// tests to read what was logged. Pass an empty function to silence the log.
using LogSink = std::function<void(LogLevel, std::string_view)>;
class LogCapture {
 public:
  explicit LogCapture(LogSink sink);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

 private:
  LogSink previous_;
};

// How many lines of that level have been logged since the program started,
// whoever received them (the run summary reports warnings and errors).
long LoggedCount(LogLevel level);

// Lines below this level are not written to standard error (the sink still sees them).
void SetLogLevel(LogLevel minimum);

}  // namespace bm
