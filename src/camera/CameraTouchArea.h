#pragma once
// The camera's touch area: a drag that begins inside it, and not on the
// interface, turns the orbit (it sets the camera's isOnTouchArea, which the
// orbit clears when the touch ends), and the wheel turned over it zooms within
// the vessel's distance limits. `area` is the part of the screen it covers, in
// fractions of the screen from the bottom-left corner (x, y, width, height):
// the whole screen unless a scene narrows it. Touches that begin on widgets
// belong to the interface and never reach it.
//
// Authored beside the CameraController it serves:
//   { "type": "CameraTouchArea", "area": [0, 0, 1, 1], "wheelStep": 0.1 }
#include "platform/core/ComponentRegistry.h"

namespace bm {

class CameraTouchArea : public Component {
  BM_COMPONENT(CameraTouchArea)
 public:
  Vec4 area{0, 0, 1, 1};   // x, y, width, height as fractions of the screen
  float wheelStep = 0.1f;  // share of the vessel's distance range per wheel step

  template <class V>
  void VisitFields(V& v) {
    v("area", area, Range{0, 1});
    v("wheelStep", wheelStep, Range{0, 1000});
  }

  // Whether a screen point (pixels from the bottom-left) lies in the area.
  bool Contains(Vec2 screen) const;

  void Update() override;
};

}  // namespace bm
