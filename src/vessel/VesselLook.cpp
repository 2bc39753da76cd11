#include "vessel/VesselLook.h"

namespace bm {

std::vector<const NavLamp*> VesselLook::LampsOf(ShipEffectsController::LightType group) const {
  std::vector<const NavLamp*> out;
  for (const NavLamp& lamp : navLamps)
    if (lamp.In(group)) out.push_back(&lamp);
  return out;
}

BM_REGISTER_COMPONENT(VesselLook)

}  // namespace bm
