#include "hud/HudManager.h"

#include "vessel/ShipController.h"

namespace bm {

void HudManager::ShowInfo(std::string_view info, int /*delay*/, int /*wait*/) { infoText = std::string(info); }

void HudManager::ShowJumpBtn(bool show, Vec3 position) {
  jumpPos = position;
  jumpShown = show;
}

void HudManager::ChangeShipThrust(int dir) {
  if (ShipController* ship = ShipController::instance.get()) ship->ChangeThrust(dir);
}
void HudManager::ChangeShipHeading(int dir) {
  if (ShipController* ship = ShipController::instance.get()) ship->ChangeHeading(dir);
}
void HudManager::StopShip() {
  if (ShipController* ship = ShipController::instance.get()) ship->StopMovement();
}
void HudManager::ChangeAnchor() {
  if (ShipController* ship = ShipController::instance.get())
    if (ship->ship) ship->ship->anchored = !ship->ship->anchored;
}
void HudManager::JumpTravel() {
  jumpShown = false;
  if (ShipController* ship = ShipController::instance.get()) ship->ChangePos(jumpPos, Quat(1, 0, 0, 0), true);
}

Routine HudManager::ShowFinalMission() {
  StopShip();
  co_await WaitSeconds{5};
  endMissionShown = true;
}

BM_REGISTER_COMPONENT(HudManager)

}  // namespace bm
