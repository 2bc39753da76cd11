#pragma once
// Whose collider a trigger report is about: a hull's colliders sit on the
// vessel's child objects, and the tag ("Player", "PropShip") is on the vessel.
#include <string_view>

namespace bm {

class Collider;

// The collider's own object, or the object of the body it belongs to, carries `tag`.
bool ColliderIsTagged(const Collider& collider, std::string_view tag);

}  // namespace bm
