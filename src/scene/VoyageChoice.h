#pragma once
// A voyage chosen outside the menu (on the command line): free sailing from a
// port, or a numbered mission, with a vessel. Storing it sets the selections the
// game scene boots from, as the menu's Play does.
#include <optional>
#include <string>

namespace bm {

struct VoyageChoice {
  std::string freeSailingPort;  // port id "<port>_<region>"; empty: none chosen
  std::optional<int> mission;   // 1 for the first mission
  std::string vessel;           // empty: the stored vessel

  bool any() const { return !freeSailingPort.empty() || mission || !vessel.empty(); }
};

// Stores the mode, the port or mission, and the vessel. A voyage with neither a
// port nor a mission is free sailing from "Default_Europe". Returns what is wrong
// (a vessel the ship catalogue lacks, a port the game scene's world lacks, a
// mission number the mission catalogue lacks, or a catalogue that cannot be read),
// naming the valid choices, and stores nothing then; empty when stored. Stored
// values of an older version are not checked here: the game falls back, with a
// warning, when it meets them.
std::string StoreVoyage(const VoyageChoice& choice);

}  // namespace bm
