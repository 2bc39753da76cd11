#pragma once
// A colour laid over the whole screen: the fade's blank images. An overlay of
// the OVER_ALL layer goes above the scene and the rest of the user interface;
// one of the BEHIND_SCENE layer is the backdrop the scene is drawn on, seen
// only where nothing else is drawn (a frame without a camera, such as the
// moment between two scenes). Within a layer, the lowest `order` is drawn
// first; a fully transparent overlay draws nothing.
#include <vector>

#include "platform/core/ComponentRegistry.h"

namespace bm {

enum class OverlayLayer { OVER_ALL, BEHIND_SCENE };
BM_ENUM_NAMES(OverlayLayer, {"OVER_ALL", OverlayLayer::OVER_ALL}, {"BEHIND_SCENE", OverlayLayer::BEHIND_SCENE});

class ScreenOverlay : public Component {
  BM_COMPONENT(ScreenOverlay)
 public:
  Vec4 color{0, 0, 0, 0};  // r, g, b, alpha
  int order = 0;
  OverlayLayer layer = OverlayLayer::OVER_ALL;

  template <class V>
  void VisitFields(V& v) {
    v("color", color, Range{0, 1, OutOfRange::Clamp});
    v("order", order, Range{-1000, 1000});
    v("layer", layer);
  }

  // The overlays of a layer that are active and enabled, lowest `order` first:
  // what the drawing pass lays over the screen each frame, found without
  // looking through every object of the scene.
  static std::vector<const ScreenOverlay*> Shown(OverlayLayer layer);

  void Awake() override;
};

}  // namespace bm
