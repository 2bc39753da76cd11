#include "app/TrialCommand.h"

#include <cstdio>

namespace bm {

int RunTrialCommand(const std::vector<std::string>&) {
  std::fprintf(stderr, "brinmoor trial: not available in this build yet\n");
  return 2;
}

}  // namespace bm
