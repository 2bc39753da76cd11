#pragma once
// The game scene's HUD. The notification line, the information box, the waypoint
// icon and jump button, the ship commands and the end-of-mission sequence exist
// as plain state yet; their widgets come with the HUD's layout.
#include <string>
#include <string_view>

#include "platform/core/ComponentRegistry.h"
#include "platform/math/Math.h"

namespace bm {

class HudManager : public Component {
  BM_COMPONENT(HudManager)
 public:
  static inline Ref<HudManager> instance;

  std::string notification;  // the text of the notification line
  std::string infoText;      // the information box; empty when hidden
  Vec3 jumpPos{0};           // destination of jump travel
  bool jumpShown = false;    // the jump button is shown
  bool waypointIconShown = false;
  float waypointAlpha = 1;   // alpha of the waypoint icon's image
  Vec3 waypointPos{0};       // world position the waypoint icon points at
  bool endMissionShown = false;  // the mission-completed window is open

  void Awake() override { instance = this; }
  void ShowNotification(std::string_view text) { notification = std::string(text); }

  void ShowInfo(std::string_view info, int delay, int wait);
  void ShowJumpBtn(bool show, Vec3 position);
  void ShowWaypointIcon() { waypointIconShown = true; }
  void SetWaypointAlpha(float alpha) { waypointAlpha = alpha; }
  void SetWaypointPos(Vec3 pos) { waypointPos = pos; }

  // The ship commands of the HUD's buttons.
  void ChangeShipThrust(int dir);
  void ChangeShipHeading(int dir);
  void StopShip();
  void ChangeAnchor();
  void JumpTravel();

  // Mission end: stops the ship, and after 5 s opens the mission-completed window.
  // Hosted by the caller.
  Routine ShowFinalMission();
};

}  // namespace bm
