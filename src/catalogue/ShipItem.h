#pragma once
// One vessel of the ship catalogue.
#include <string>

namespace bm {

struct ShipItem {
  std::string name;        // vessel id: catalogue key, template name under "Ships/"
  float mass = 0;          // kg; the hull's rigid-body mass
  float maxSpeed = 0;      // engine force at full thrust is maxSpeed / 3.8 * mass
  float maxDist = 0;       // kept for the catalogue; no rule reads it
  float massCapacity = 0;  // kept for the catalogue; no rule reads it
};

}  // namespace bm
