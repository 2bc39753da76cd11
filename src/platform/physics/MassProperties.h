#pragma once
// Centre of mass and principal inertia of a body made of solid boxes of one density.
#include <optional>
#include <span>

#include "platform/math/Math.h"

namespace bm {

// A solid box in the body's frame (metres, unscaled frame): centre, rotation, full size.
struct SolidBox {
  Vec3 center{0};
  Quat rotation = Identity();
  Vec3 size{1};
};

struct MassProperties {
  Vec3 centerOfMass{0};                 // in the body's frame
  Quat principalRotation = Identity();  // principal axes in the body's frame
  Vec3 inertia{1};                      // diagonal about the principal axes, kg m^2
};

// `mass` spread evenly over the boxes' volume. A given centre of mass replaces the
// computed one (the inertia is then taken about it); a given diagonal replaces the
// computed inertia and keeps the body's own axes as the principal ones. Without
// volume the mass is taken as a unit cube's, mass / 6 about every axis.
MassProperties ComputeMassProperties(std::span<const SolidBox> boxes, float mass,
                                     std::optional<Vec3> centerOfMass = std::nullopt,
                                     std::optional<Vec3> inertiaDiagonal = std::nullopt);

}  // namespace bm
