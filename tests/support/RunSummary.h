#pragma once
// Runs the real program with --summary, its progress kept in a folder of the test
// build of its own, and reads the summary: the last line of its output. A failed
// run or a missing summary fails the calling test and gives null.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/RunCommand.h"

namespace bm::testing {

// `env` goes before the program ("SDL_VIDEODRIVER=offscreen"); the data folder is
// BM_TEST_BINARY_DIR/<folder>/<name>-data.
inline nlohmann::json RunForSummary(const std::string& env, const std::string& args, const std::string& folder,
                                    const std::string& name) {
  const auto dir = std::filesystem::path(BM_TEST_BINARY_DIR) / folder;
  std::filesystem::create_directories(dir);
  std::string out;
  const int status = RunCommand(env + " " + BM_BRINMOOR_EXE + " " + args + " --data-dir " +
                                    (dir / (name + "-data")).string() + " --summary 2>&1",
                                &out);
  EXPECT_EQ(status, 0) << out;
  const auto line = out.rfind("\n{");
  if (line == std::string::npos) {
    ADD_FAILURE() << "no summary: " << out;
    return nlohmann::json();
  }
  return nlohmann::json::parse(out.substr(line + 1), nullptr, false);
}

}  // namespace bm::testing
