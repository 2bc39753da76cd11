#pragma once
// Collects the log lines written while it lives.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace bm::test {

class CapturedLog {
 public:
  CapturedLog()
      : capture_([this](LogLevel level, std::string_view line) {
          lines_.emplace_back(level, std::string(line));
        }) {}

  // The lines of `level` that contain every one of `parts`.
  std::vector<std::string> Lines(LogLevel level,
                                 std::initializer_list<std::string> parts = {}) const {
    std::vector<std::string> found;
    for (const auto& [l, line] : lines_) {
      bool all = l == level;
      for (const auto& part : parts) all = all && line.find(part) != std::string::npos;
      if (all) found.push_back(line);
    }
    return found;
  }
  std::size_t Count() const { return lines_.size(); }

 private:
  std::vector<std::pair<LogLevel, std::string>> lines_;
  LogCapture capture_;
};

}  // namespace bm::test
