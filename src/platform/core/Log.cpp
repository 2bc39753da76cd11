/*
 * Counts each message by level, then hands it to a replaceable sink, which by default writes lines
 * at or above the minimum level to standard error.
 */
#include "platform/core/Log.h"

#include <array>
#include <atomic>
#include <cstdio>

namespace bm {
namespace {

LogLevel g_minimum = LogLevel::Info;
// Counted atomically: background template loads log too.
std::array<std::atomic<long>, 3> g_counts{};

void WriteToStderr(LogLevel level, std::string_view message) {
  if (level < g_minimum) return;
  static constexpr const char* kPrefix[] = {"info", "warning", "error"};
  std::fprintf(stderr, "brinmoor %s: %.*s\n", kPrefix[static_cast<int>(level)],
               static_cast<int>(message.size()), message.data());
}

// Built on first use, so logging during another file's static initialisation still finds a sink.
LogSink& Sink() {
  static LogSink sink = WriteToStderr;
  return sink;
}

}  // namespace

void LogMessage(LogLevel level, std::string_view message) {
  g_counts[static_cast<int>(level)].fetch_add(1, std::memory_order_relaxed);
  if (Sink()) Sink()(level, message);
}

long LoggedCount(LogLevel level) { return g_counts[static_cast<int>(level)].load(std::memory_order_relaxed); }

void SetLogLevel(LogLevel minimum) { g_minimum = minimum; }

// Takes the old sink before installing the new one; nested captures must therefore end in reverse
// order.
LogCapture::LogCapture(LogSink sink) : previous_(std::move(Sink())) { Sink() = std::move(sink); }
LogCapture::~LogCapture() { Sink() = std::move(previous_); }

}  // namespace bm
