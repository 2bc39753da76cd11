#pragma once
// A vessel's model built from its look (vessel/VesselLook.h): the hull lofted
// from its main dimensions and shape, deck and bulwarks, superstructure blocks,
// funnels, masts and the cargo its kind carries, in one vertex-coloured mesh;
// the windows and portholes in a second mesh that glows at night; and the
// navigation lamps, each with the light configurations it belongs to.
// Coordinates are the vessel's own (see VesselLook.h).
#include <vector>

#include "platform/render/MeshData.h"
#include "vessel/VesselLook.h"

namespace bm {

struct LampPlacement {
  Vec3 position{0};
  Vec4 color{1, 1, 1, 1};
  LampArc arc = LampArc::ALL_ROUND;
  std::vector<ShipEffectsController::LightType> groups;
};

struct VesselMeshes {
  MeshData body;
  MeshData windows;
  MeshData lamp;  // one lamp's glass, at the origin
  std::vector<LampPlacement> lamps;
  bool detailCapped = false;  // the look asked for more windows or cargo than a model lays out
};

VesselMeshes BuildVesselModel(const VesselLook& look);

// Half the beam at a station z and a height y (both in the vessel's frame).
float HullHalfWidth(const VesselLook& look, float z, float y);

Vec4 LampRgba(LampColor color);

}  // namespace bm
