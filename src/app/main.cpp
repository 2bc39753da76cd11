// brinmoor: the game, and its `trial` and `missions` sub-commands.
#include <cstdio>
#include <string>
#include <vector>

#include "app/ClipsCommand.h"
#include "app/CommandLine.h"
#include "app/GameRunner.h"
#include "app/MissionsCommand.h"
#include "app/TrialCommand.h"

// Only the first word can name a sub-command, which gets the words after it and supplies the exit
// status. Everything else goes to the game's own parser.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "trial") return bm::RunTrialCommand({args.begin() + 1, args.end()});
  if (!args.empty() && args[0] == "missions") return bm::RunMissionsCommand({args.begin() + 1, args.end()});
  if (!args.empty() && args[0] == "clips") return bm::RunClipsCommand({args.begin() + 1, args.end()});

  bm::ParsedCommandLine parsed = bm::ParseCommandLine(args);
  // An error wins over a request for help: usage then goes to standard error with status 2, not to
  // standard output with 0.
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "brinmoor: %s\n\n%s", parsed.error.c_str(), bm::UsageText().c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::printf("%s", bm::UsageText().c_str());
    return 0;
  }
  return bm::RunGame(parsed.options);
}
