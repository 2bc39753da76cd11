/*
 * Polls the keyboard once a frame and passes it on to the current ship controller; without one the
 * keys do nothing.
 */
#include "app/DesktopShipKeys.h"

#include "platform/core/Input.h"
#include "vessel/ShipController.h"

namespace bm {

void DesktopShipKeys::Update() {
  ShipController* controller = ShipController::instance.get();
  if (!controller) return;
  using Input::GetKey;
  using Input::GetKeyDown;
  if (GetKeyDown(KeyCode::R) && controller->ship) controller->ship->anchored = false;
  if (GetKeyDown(KeyCode::UpArrow) || GetKeyDown(KeyCode::W)) controller->ChangeThrust(+1);
  if (GetKeyDown(KeyCode::DownArrow) || GetKeyDown(KeyCode::S)) controller->ChangeThrust(-1);
  if (GetKeyDown(KeyCode::X)) controller->StopMovement();
  const bool port = GetKey(KeyCode::LeftArrow) || GetKey(KeyCode::A);
  const bool starboard = GetKey(KeyCode::RightArrow) || GetKey(KeyCode::D);
  // Both sides held cancel out, the same as neither.
  const int helm = port == starboard ? 0 : (port ? -1 : +1);
  // Held: asked again every frame, since the helm only bites once the ship has way on.
  if (helm != 0 || helm_ != 0) controller->ChangeHeading(helm);
  // Remembered so that letting go sends a single 0; later frames with no helm key send nothing.
  helm_ = helm;
}

BM_REGISTER_COMPONENT(DesktopShipKeys)

}  // namespace bm
