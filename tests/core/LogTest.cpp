/*
 * Checks that the parts of a warning reach the capture as one joined line, copied because a
 * string_view does not own its text.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"

TEST(Log, CaptureSeesLinesWithTheirLevel) {
  std::vector<std::pair<bm::LogLevel, std::string>> lines;
  {
    bm::LogCapture capture([&](bm::LogLevel l, std::string_view m) { lines.emplace_back(l, std::string(m)); });
    bm::LogWarning("port ", "Default", " at ", 3);
  }
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].first, bm::LogLevel::Warning);
  EXPECT_EQ(lines[0].second, "port Default at 3");
}
