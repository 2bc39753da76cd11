/*
 * Runs the catalogue check once and prints the result either as JSON or as a table with each
 * mission's problems beneath it.
 */
#include "app/MissionsCommand.h"

#include <cstdio>

#include "missions/MissionCheck.h"

namespace bm {

int RunMissionsCommand(const std::vector<std::string>& args) {
  bool json = false;
  // All arguments are read before the check, so a bad one leaves standard output empty.
  for (const std::string& a : args) {
    if (a == "--json") {
      json = true;
    } else {
      std::fprintf(stderr, "brinmoor missions: unknown argument \"%s\"\nUsage: brinmoor missions [--json]\n", a.c_str());
      return 2;
    }
  }
  const MissionCatalogueCheck check = CheckMissions();
  if (json) {
    std::printf("%s\n", check.ToJson().dump(1).c_str());
    return check.ok() ? 0 : 1;
  }
  for (const std::string& p : check.problems) std::printf("catalogue: %s\n", p.c_str());
  for (const MissionCheckResult& m : check.missions) {
    // The quotes are added before padding, so they count towards the 28 columns; a longer name
    // pushes the rest of its row right.
    std::printf("Mission %02d  %-28s %-14s %2d waypoints  %s\n", m.number, ("\"" + m.name + "\"").c_str(),
                m.vessel.c_str(), m.waypoints, m.problems.empty() ? "ok" : "FAULTY");
    for (const std::string& p : m.problems) std::printf("    Mission %02d: %s\n", m.number, p.c_str());
  }
  std::printf("%s\n", check.ok() ? "Every mission checks out." : "Some missions need mending (see above).");
  return check.ok() ? 0 : 1;
}

}  // namespace bm
