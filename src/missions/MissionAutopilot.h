#pragma once
// Sails the player's ship through a mission the way a player would: it looks at
// what the screen shows (the HUD's waypoint icon, the sea marker's fill, the
// instruction and jump button, the ship's own heading, speed and anchor) and
// answers only through the HUD's commands (thrust steps, helm, stop, anchor,
// jump). It makes for the icon at full ahead, slows and stops where the
// instruction says to hold, keeps station while the marker's fill runs down,
// follows a crate's parachute down to the water, and comes round again when it
// overshoots. For tests and demonstrations (--autopilot).
#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/math/Math.h"

namespace bm {

class HudManager;
class ShipController;

class MissionAutopilot : public Component {
  BM_COMPONENT(MissionAutopilot)
 public:
  // Hull length the autopilot judges distances by (m); taken from the hull's
  // colliders on the first frame under way.
  float hullLength = 0;

  void Update() override;

 private:
  void Steer(HudManager& hud, ShipController& ship, Vec3 target);
  void SetThrust(HudManager& hud, ShipController& ship, int level);
  // A ship to be turned into place: push her bow round, then report at the
  // marker. Returns the point to make for (and the thrust), or nothing when no
  // such task is asked.
  struct Task {
    Vec3 target;
    int thrust;
    bool stop;
  };
  bool PushTask(const ShipController& ship, Vec3 marker, Task& task);
  // The first mission's tutorial: does what its hint asks. True while it runs.
  bool FollowTutorial(HudManager& hud, ShipController& ship);
  float HullLength(const ShipController& ship) const;

  float previousYaw_ = 0;
  float yawRate_ = 0;       // degrees per second, observed
  float topSpeed_ = 0.1f;   // m/s, the highest seen so far
  float anchorWait_ = 0;    // s since the anchor was last raised
  int helm_ = 0;
  bool stopping_ = false;
  float holdTime_ = 0;      // s stopped short of a hold without the fill running
  float lastFill_ = 1;
  std::string instruction_;
  bool lined_ = false;      // lined up beside the bow and pushing
  bool runUp_ = false;      // running up the push's line to the staging point
  float reportTime_ = 0;    // s spent at the marker without the mission ending  // the last instruction the information box showed
};

}  // namespace bm
