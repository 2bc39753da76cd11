/*
 * Builds the metadata of a cloud save from two clocks: UTC gives the number that orders saves,
 * local time gives the text a player reads.
 */
#include "persistence/CloudSaveMetadata.h"

#include <algorithm>
#include <cstdio>

namespace bm {

CloudSaveMetadata CloudSaveMetadataAt(std::chrono::system_clock::time_point utc, const Application::LocalDateTime& local) {
  using namespace std::chrono;
  const system_clock::time_point epoch = sys_days{year{2020} / January / 1};
  // One day after the epoch, 2 January 2020 00:00 UTC, gives 86400000.
  const auto played = duration_cast<milliseconds>(utc - epoch);
  char when[64];
  // The short date, then the long time.
  std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d:%02d:%02d", local.year, local.month, local.day, local.hour,
                local.minute, local.second);
  return {std::max<std::int64_t>(0, played.count()), std::string("Saved at ") + when};
}

CloudSaveMetadata CloudSaveMetadataNow() {
  return CloudSaveMetadataAt(std::chrono::system_clock::now(), Application::Now());
}

}  // namespace bm
