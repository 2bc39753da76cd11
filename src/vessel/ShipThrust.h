#pragma once
// The four thrust levels a ship's engine is set to, changed in steps of one.
#include "platform/core/Fields.h"

namespace bm {

enum class ShipThrust : int { BACKWARD = -1, OFF = 0, MIN = 1, MAX = 2 };

BM_ENUM_NAMES(ShipThrust, {"BACKWARD", ShipThrust::BACKWARD}, {"OFF", ShipThrust::OFF}, {"MIN", ShipThrust::MIN},
              {"MAX", ShipThrust::MAX});

}  // namespace bm
