#pragma once
// The mission catalogue (resource "Missions"): entry i is mission number i + 1,
// whose scene is "New Missions/Mission " + i + 1 in two digits.
//
//   <MissionCollection><Missions>
//     <Mission name="..." info="..." recomendedVessel="greyhond" reward="NULL">
//       <XP>100</XP><EndPort>...</EndPort><RequiredStars>0</RequiredStars>
//     </Mission> ...
//   </Missions></MissionCollection>
//
// Every child element of Missions is a mission and must be a <Mission>; comments
// and other non-element nodes there are skipped, so they shift no numbering. The
// four attributes, XP and RequiredStars are required; EndPort is ignored. A file
// that breaks these rules is rejected as a whole with one warning naming the
// resource, the entry and the fault.
#include <optional>
#include <string_view>
#include <vector>

#include "catalogue/MissionItem.h"

namespace bm {

class MissionContainer {
 public:
  std::vector<MissionItem> missions;

  // Reads the text resource at `path` ("Missions") and parses it.
  static std::optional<MissionContainer> Load(std::string_view path);
  // Parses catalogue text; `sourceName` names it in warnings.
  static std::optional<MissionContainer> Parse(std::string_view xml, std::string_view sourceName);

  int Count() const { return static_cast<int>(missions.size()); }
  // Entry `index`, counted from 0. Callers keep 0 <= index < Count(); an index
  // outside is logged as an error and answered with an empty mission that
  // rewards nothing, so a stale stored selection cannot crash the game.
  const MissionItem& At(int index) const;
};

}  // namespace bm
