#pragma once
// `brinmoor missions [--json]`: lists the mission catalogue and checks every
// mission's data; exit status 0 when all are sound, 1 when one is not, 2 for a
// bad argument.
#include <string>
#include <vector>

namespace bm {

int RunMissionsCommand(const std::vector<std::string>& args);

}  // namespace bm
