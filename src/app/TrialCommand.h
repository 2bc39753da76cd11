#pragma once
// `brinmoor trial [--vessel ID] [--sea PRESET] [--json]`: standard manoeuvring
// trials of the vessels, run headless, printed as a table or as one JSON document.
#include <optional>
#include <string>
#include <vector>

#include "vessel/SeaTrial.h"

namespace bm {

struct TrialOptions {
  std::string vessel;         // empty: every vessel of the catalogue
  std::string sea = "SUNNY";  // a weather preset's sea state, or FLAT for no waves
  bool json = false;
  bool help = false;
  std::string error;  // non-empty: what was wrong with the arguments
};

TrialOptions ParseTrialArgs(const std::vector<std::string>& args);
std::string TrialUsageText();

// The table and the JSON document of a fleet's figures in one sea.
std::string FormatTrialTable(const std::string& sea, const std::vector<SeaTrialFigures>& fleet, bool calm);
std::string FormatTrialJson(const std::string& sea, const std::vector<SeaTrialFigures>& fleet, bool calm);

// `args` are the words after "trial". Returns 0 when every check passed, 1 when
// one failed, 2 for bad arguments.
int RunTrialCommand(const std::vector<std::string>& args);

}  // namespace bm
