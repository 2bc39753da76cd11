#pragma once
// The ship catalogue (resource "Ships"): one ShipItem per vessel, in file order.
//
//   <ShipCollection><Ships>
//     <Ship name="greyhond"><Mass>80000</Mass><MaxSpeed>22</MaxSpeed>
//       <MaxDist>400</MaxDist><MassCapacity>0</MassCapacity></Ship> ...
//   </Ships></ShipCollection>
//
// A missing number element reads as 0 and elements of other names are ignored.
// A Ship entry that does not read (no name, a number that is not one) is skipped
// with a warning naming the file, the entry and the fault, and the others load:
// one typo loses one vessel, not the fleet. A file that is not such a catalogue
// (XML error, another root, no Ships element) is rejected as a whole with one
// warning naming it and the fault.
#include <optional>
#include <string_view>
#include <vector>

#include "catalogue/ShipItem.h"

namespace bm {

class ShipContainer {
 public:
  std::vector<ShipItem> ships;

  // Reads the text resource at `path` ("Ships") and parses it.
  static std::optional<ShipContainer> Load(std::string_view path);
  // Parses catalogue text; `sourceName` names it in warnings ("assets/Ships.xml").
  static std::optional<ShipContainer> Parse(std::string_view xml, std::string_view sourceName);

  // The first entry whose name equals `id` exactly (case-sensitive), or null.
  const ShipItem* Find(std::string_view id) const;
};

}  // namespace bm
