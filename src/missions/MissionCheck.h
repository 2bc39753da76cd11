#pragma once
// Checks the shipped missions as an author needs them checked: the catalogue
// reads, every entry has its template, the waypoints are children in list order
// with their triggers, every waypoint lies in open water clear of land and harbour
// works by at least the recommended vessel's length, every leg between two
// waypoints can be sailed in a straight line (jump legs excepted), and hours,
// experience and rewards make sense.
#include <string>
#include <vector>

#include "platform/core/Fields.h"

namespace bm {

struct MissionCheckResult {
  int number = 0;            // from 1
  std::string name;          // title in the catalogue
  std::string vessel;        // recommended vessel
  int waypoints = 0;
  std::vector<std::string> problems;  // empty: the mission is sound
};

struct MissionCatalogueCheck {
  std::vector<std::string> problems;  // of the catalogue as a whole
  std::vector<MissionCheckResult> missions;
  bool ok() const;
  Json ToJson() const;
};

MissionCatalogueCheck CheckMissions();

}  // namespace bm
