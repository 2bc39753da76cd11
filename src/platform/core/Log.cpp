#include "platform/core/Log.h"

#include <cstdio>

namespace bm {
namespace {

LogLevel g_minimum = LogLevel::Info;

void WriteToStderr(LogLevel level, std::string_view message) {
  if (level < g_minimum) return;
  static constexpr const char* kPrefix[] = {"info", "warning", "error"};
  std::fprintf(stderr, "brinmoor %s: %.*s\n", kPrefix[static_cast<int>(level)],
               static_cast<int>(message.size()), message.data());
}

LogSink& Sink() {
  static LogSink sink = WriteToStderr;
  return sink;
}

}  // namespace

void LogMessage(LogLevel level, std::string_view message) {
  if (Sink()) Sink()(level, message);
}

void SetLogLevel(LogLevel minimum) { g_minimum = minimum; }

LogCapture::LogCapture(LogSink sink) : previous_(std::move(Sink())) { Sink() = std::move(sink); }
LogCapture::~LogCapture() { Sink() = std::move(previous_); }

}  // namespace bm
