#pragma once
// A vessel's model built from its look (vessel/VesselLook.h): the hull lofted
// from its main dimensions and shape, deck and bulwarks, superstructure blocks,
// funnels, masts and the cargo its kind carries, in one vertex-coloured mesh;
// the windows and portholes in a second mesh that glows at night, and each row of
// windows once more as one band, for where the panes are too small to draw one
// by one; and the navigation lamps, each with the light configurations it
// belongs to.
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
  // Each row of panes on a wall as one band over them, its colour the wall's and
  // the glass's in the shares the panes cover: what a row of windows reads as
  // from too far for its panes to fall on whole pixels.
  MeshData windowBands;
  MeshData lamp;  // one lamp's glass, at the origin
  std::vector<LampPlacement> lamps;
  bool detailCapped = false;  // the look asked for more windows or cargo than a model lays out
};

VesselMeshes BuildVesselModel(const VesselLook& look);

// The panes of a row of windows repeat every this many metres; the bands glow
// with this share of the panes' light.
inline constexpr float kWindowPanePitch = 1.7f;
inline constexpr float kWindowBandGlass = 1.1f / 1.7f;

// Half the beam at a station z and a height y (both in the vessel's frame).
float HullHalfWidth(const VesselLook& look, float z, float y);

Vec4 LampRgba(LampColor color);

}  // namespace bm
