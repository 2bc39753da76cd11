#pragma once
// The brinmoor command line.
#include <optional>
#include <string>
#include <vector>

namespace bm {

struct LaunchOptions {
  bool headless = false;
  std::string scene;               // empty: the game's first scene
  std::optional<long> frames;      // headless stop conditions
  std::optional<double> seconds;
  std::optional<unsigned> seed;
  std::string dataDir;             // empty: the user's data directory
  bool help = false;
  // Voyages: each sets the stored selections and boots the game scene.
  std::string freeSailingPort;     // --free-sailing PORT_ID ("Default_Europe")
  std::optional<int> mission;      // --mission N, 1 for the first mission
  std::string vessel;              // --vessel ID
};

struct ParsedCommandLine {
  LaunchOptions options;
  std::string error;  // non-empty: what was wrong, for the usage message
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace bm
