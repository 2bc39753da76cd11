#pragma once
// One run of the real program on a damaged copy of the assets, headless or in an
// offscreen window, bounded in time and memory, and the summary it ended with.
#include <string>
#include <vector>

#include "platform/core/Fields.h"
#include "support/AssetsCopy.h"
#include "support/BoundedRun.h"

namespace bm::testing {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr RunLimits kDamageRunLimits{240, 4096};  // the sanitizer's shadow memory and pace
#else
inline constexpr RunLimits kDamageRunLimits{60, 1024};
#endif

// `args` after the data folder of `mode` ("headless", "window") in the copy.
inline BoundedRun RunOnCopy(const AssetsCopy& assets, std::vector<std::string> args, bool windowed) {
  const std::string mode = windowed ? "window" : "headless";
  args.insert(args.end(), {"--summary", "--data-dir", (assets.data() / mode).string()});
  if (!windowed) args.insert(args.begin(), "--headless");
  std::vector<std::string> env = {"BRINMOOR_ASSETS=" + assets.assets().string()};
  if (windowed) env.push_back("SDL_VIDEODRIVER=offscreen");
  return RunBounded(BM_BRINMOOR_EXE, args, env, assets.data().parent_path() / (mode + ".log"), kDamageRunLimits);
}

// The summary: the last line of the output that is a JSON object; null when none.
inline Json SummaryIn(const std::string& output) {
  const auto line = output.rfind("\n{");
  if (line == std::string::npos) return Json();
  const Json summary = Json::parse(output.substr(line + 1), nullptr, false);
  return summary.is_object() ? summary : Json();
}

}  // namespace bm::testing
