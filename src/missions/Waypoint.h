#pragma once
// One step of a numbered mission, authored in the mission's template. Its scene
// object is a child of the mission object whose sibling index equals the step's
// index: the player's ship reports waypoints by that index.
#include <memory>
#include <string>

#include "platform/core/Fields.h"

namespace bm {

class Texture;

struct Waypoint {
  bool isVisible = true;            // the marker is painted on the sea
  bool useTime = false;             // completes after its fill has run down inside
  bool canJumpToMe = false;         // the HUD's jump button targets it while due
  bool autoChangeWaypoint = true;   // false: completion goes to onWaypointEnter
  std::shared_ptr<const Texture> tex;  // marker picture; none keeps the sea's own ring
  Ref<Transform> transform;         // position, start rotation, trigger volume
  std::string text;                 // instruction shown when this step is completed
  float angle = 0;                  // marker rotation, degrees

  template <class V>
  void VisitFields(V& v) {
    v("isVisible", isVisible);
    v("useTime", useTime);
    v("canJumpToMe", canJumpToMe);
    v("autoChangeWaypoint", autoChangeWaypoint);
    v("transform", transform);
    v("text", text);
    v("angle", angle, Range{-360, 360});
  }
};

}  // namespace bm
