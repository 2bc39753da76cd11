#pragma once
// What each cloud save says of itself: the played time, the time since 1 January
// 2020 00:00 UTC (so the most recent save has the longest, whatever the time zone
// or daylight saving of the machine; 0 on a clock set before 2020), and the
// description "Saved at " with the local date and time.
#include <chrono>
#include <cstdint>
#include <string>

#include "platform/core/Application.h"

namespace bm {

struct CloudSaveMetadata {
  std::int64_t playedTimeMs = 0;
  std::string description;
};

CloudSaveMetadata CloudSaveMetadataAt(std::chrono::system_clock::time_point utc, const Application::LocalDateTime& local);
CloudSaveMetadata CloudSaveMetadataNow();

}  // namespace bm
