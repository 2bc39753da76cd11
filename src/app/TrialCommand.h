#pragma once
// `brinmoor trial`: standard manoeuvring trials of the vessels, run headless.
#include <string>
#include <vector>

namespace bm {

// `args` are the words after "trial". Returns the process exit status.
int RunTrialCommand(const std::vector<std::string>& args);

}  // namespace bm
