#pragma once
// One numbered mission of the mission catalogue.
#include <string>

namespace bm {

struct MissionItem {
  std::string name;              // title in the mission list
  std::string info;              // description in the mission list
  std::string recomendedVessel;  // kept for the catalogue; no rule reads it
  std::string reward;            // vessel id won on completion, or "NULL" for none
  int xp = 0;                    // experience awarded
  int RequiredStars = 0;         // kept for the catalogue; no rule reads it
};

}  // namespace bm
