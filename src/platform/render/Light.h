#pragma once
// A light of the scene. The sun and the sky light everything already (they
// follow the sky); Light components add to them: a directional light adds its
// colour to the ambient light of the whole scene while it is active (the
// lightning flash), a point light shows as a glow at its position (lamps,
// beacons). A light can flash on its own: `flashPeriod` > 0 shows it for
// `flashOn` seconds of every period.
#include "platform/core/ComponentRegistry.h"

namespace bm {

enum class LightType { DIRECTIONAL, POINT };
BM_ENUM_NAMES(LightType, {"DIRECTIONAL", LightType::DIRECTIONAL}, {"POINT", LightType::POINT});

class Light : public Component {
  BM_COMPONENT(Light)
 public:
  LightType type = LightType::POINT;
  Vec4 color{1, 1, 1, 1};
  float intensity = 1;
  float range = 10;         // point: size of the glow, metres
  float reach = 0;          // point: metres around it that it lights (quays, the water); 0 lights nothing
  float flashPeriod = 0;    // seconds; 0 = steady
  float flashOn = 0.5f;     // seconds lit in each period
  float flashPhase = 0;     // seconds into the period at game time 0

  template <class V>
  void VisitFields(V& v) {
    v("type", type);
    v("color", color, Range{0, 1, OutOfRange::Clamp});
    v("intensity", intensity, Range{0, 1000});
    v("range", range, Range{0, 100000});
    v("reach", reach, Range{0, 1000});
    v("flashPeriod", flashPeriod, Range{0, 3600});
    v("flashOn", flashOn, Range{0, 3600});
    v("flashPhase", flashPhase, Range{-3600, 3600});
  }

  // Whether a flashing light is lit at game time `t` (always, for a steady one).
  bool LitAt(double t) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace bm
