#pragma once
// Keeps the sea out of a hull. The sea is one surface over the whole scene and
// knows nothing of what floats on it: where a crest stands higher than a deck,
// or a heeling hull dips its rail, the surface would be drawn over the deck and
// inside the bulwarks. A water mask on a vessel's object gives the outline of
// its hull in the object's own frame (+z forward, +x starboard, y up), and the
// sea is not drawn where it lies inside that outline between the keel and the
// top of the vessel. The outline is the deck's: full beam amidships, narrowing
// over the bow to the stem and over the stern to the transom.
//
// The render system hands the nearest masks to the sea's shader each frame
// (at most ShaderGlobalValues::kMaxWaterMasks).
#include "platform/core/ComponentRegistry.h"

namespace bm {

class WaterMask : public Component {
  BM_COMPONENT(WaterMask)
 public:
  float length = 10;       // m, stern to stem
  float beam = 4;          // m, greatest breadth
  float keel = -1.5f;      // m, the lowest point of the hull in the object's frame
  float top = 3;           // m, the highest point of the vessel
  float bowLength = 0.2f;  // share of the length over which the breadth narrows to the stem
  float sternLength = 0.1f;  // share of the length over which it narrows to the transom
  float sternWidth = 0.8f;   // the transom's share of the beam

  template <class V>
  void VisitFields(V& v) {
    v("length", length, Range{0, 1000});
    v("beam", beam, Range{0, 200});
    v("keel", keel, Range{-100, 100});
    v("top", top, Range{-100, 200});
    v("bowLength", bowLength, Range{0, 1});
    v("sternLength", sternLength, Range{0, 1});
    v("sternWidth", sternWidth, Range{0, 1});
  }

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace bm
