#pragma once
// The four thrust levels a ship's engine is set to, changed in steps of one.
namespace bm {

enum class ShipThrust : int { BACKWARD = -1, OFF = 0, MIN = 1, MAX = 2 };

}  // namespace bm
