#pragma once
// An arrow on the water around the player's ship that points to a route target,
// fading in while the ship heads more than 30 degrees away from it and out within
// 200 m of it. The route missions create it from the template "IndicatorArrows".
#include "platform/core/ComponentRegistry.h"

namespace bm {

class MeshRenderer;
class ShipController;

class IndicatorArrows : public Component {
  BM_COMPONENT(IndicatorArrows)
 public:
  Ref<MeshRenderer> mat;  // the arrow's renderer, whose material takes "_Alpha"
  Vec3 target{0};
  float updateAngleRate = 0;  // 0: re-aims every frame
  float updateAngleTime = 0;
  float distToTarget = 0;
  Ref<ShipController> shipInstance;
  float alphaValue = -2;  // starts below 0, so the arrow waits a second before it shows

  template <class V>
  void VisitFields(V& v) {
    v("mat", mat);
    v("updateAngleRate", updateAngleRate, Range{0, 60});
  }

  void Update() override;

  // What reaches the material: the alpha within 0..1.
  float shownAlpha() const;

  // How far the ship's heading is from the arrow's, degrees 0..180. The shorter
  // arc: 350 and 10 degrees are 20 apart, not 340.
  static float HeadingDifference(float shipYaw, float arrowYaw);
};

}  // namespace bm
