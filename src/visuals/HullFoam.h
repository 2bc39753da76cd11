#pragma once
// The foam a hull throws up and leaves behind, as a mesh on the water: a band
// along each side at the waterline, widest in the bow wave at the stem, and a
// trail astern that spreads and thins out. Built on this object as the vessel is
// created, from the hull's look and the widths below, into the mesh renderer
// the object carries (the one the vessel's effects drive). The "Foam" shader
// lays it on the waves and scrolls its pattern by "_FoamOffset"; the effects
// advance the offset at the scroll speed the wake regime sets ("_ScrollZ") and
// show as much foam as the hull's speed makes ("_FoamAmount").
//
// Mesh: positions in the vessel's frame on its waterline (y = 0), uv in metres
// (x across, y along the hull towards the bow), colour alpha the share of the
// water the foam covers at full speed; green 0 marks the trail.
#include "platform/core/ComponentRegistry.h"
#include "platform/render/MeshData.h"
#include "vessel/VesselLook.h"

namespace bm {

class HullFoam : public Component {
  BM_COMPONENT(HullFoam)
 public:
  Ref<VesselLook> look;  // the hull the foam lines
  float sideWidth = 1.5f;   // m of foam out from the side amidships
  float bowWave = 4;        // m more at the stem, narrowing aft over the bow's length
  float wakeLength = 40;    // m of trail astern of the transom
  float wakeWidth = 12;     // m across the trail where it ends

  template <class V>
  void VisitFields(V& v) {
    v("look", look);
    v("sideWidth", sideWidth, Range{0, 50});
    v("bowWave", bowWave, Range{0, 100});
    v("wakeLength", wakeLength, Range{0, 1000});
    v("wakeWidth", wakeWidth, Range{0, 300});
  }

  static MeshData Build(const VesselLook& look, const HullFoam& foam);
  void Awake() override;
};

}  // namespace bm
