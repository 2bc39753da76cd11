#include "vessel/VesselLook.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace bm {

bool LampSeenFrom(LampArc arc, float bearing) {
  // The rules of the road: a masthead light shows over 225 degrees ahead, each
  // sidelight from right ahead to 22.5 degrees abaft the beam on its side, the
  // stern light over the 135 degrees astern that the others leave dark.
  constexpr float kAbaftBeam = 112.5f;
  const float b = std::abs(bearing);
  switch (arc) {
    case LampArc::MASTHEAD: return b <= kAbaftBeam;
    case LampArc::STARBOARD_SIDE: return bearing >= 0 && bearing <= kAbaftBeam;
    case LampArc::PORT_SIDE: return bearing <= 0 && bearing >= -kAbaftBeam;
    case LampArc::STERN: return b >= kAbaftBeam;
    case LampArc::ALL_ROUND: break;
  }
  return true;
}

float VesselLook::TurnHeel(float speed, float yawRate) const {
  if (length < kTurnHeelFromLength || !(speed > 0) || !std::isfinite(yawRate)) return 0;
  constexpr float kG = 9.81f;
  const float lever = 0.6f * depth;
  const float metacentricHeight = 0.07f * beam;
  const float heel = std::atan(speed * yawRate / kG * lever / metacentricHeight) * kRad2Deg;
  return std::clamp(heel, -kMaxTurnHeel, kMaxTurnHeel);
}

std::vector<const NavLamp*> VesselLook::LampsOf(ShipEffectsController::LightType group) const {
  std::vector<const NavLamp*> out;
  for (const NavLamp& lamp : navLamps)
    if (lamp.In(group)) out.push_back(&lamp);
  return out;
}

namespace {

// A box on deck no larger than the hull carries; this also bounds how many
// windows, containers and chairs the model builder lays out.
template <class Box>
void CheckBoxes(const std::vector<Box>& boxes, const char* field, float maxHeight, const VesselLook& look,
                ReadContext& ctx) {
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const Vec3 size = boxes[i].size;
    if (size.x > 1.5f * look.beam || size.z > 1.2f * look.length || size.y > maxHeight)
      ctx.Error(Str(field, "[", i, "].size"),
                Str("a box of ", size.x, " x ", size.y, " x ", size.z, " m does not fit a hull of ", look.length,
                    " x ", look.beam, " m (at most ", 1.5f * look.beam, " across, ", maxHeight, " high, ",
                    1.2f * look.length, " along)"));
  }
}

}  // namespace

void VesselLook::CheckFields(ReadContext& ctx) const {
  if (draft >= depth) ctx.Error("draft", Str("a draft of ", draft, " m leaves no freeboard on a depth of ", depth, " m"));
  CheckBoxes(superstructure, "superstructure", 60, *this, ctx);
  CheckBoxes(cargoBays, "cargoBays", 40, *this, ctx);
}

void VesselLook::Awake() {
  if (buildModel) buildModel(*this);
}

BM_REGISTER_COMPONENT(VesselLook)

}  // namespace bm
