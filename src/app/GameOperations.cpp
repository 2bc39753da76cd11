/*
 * Registers a table of named operations and, each frame, turns touches and the wheel into camera
 * input. An operation looks up the HUD, ship controller or camera at the moment it runs, so it
 * follows whichever is there and does nothing when it finds none. Key zoom and wheel zoom share
 * the camera's changeDistance; keyZoom_ and wheelZoom_ settle which of them it holds.
 */
#include "app/GameOperations.h"

#include "camera/CameraController.h"
#include "camera/CameraType.h"
#include "hud/HudManager.h"
#include "platform/core/Input.h"
#include "platform/core/Operations.h"
#include "platform/ui/Ui.h"
#include "vessel/ShipController.h"

namespace bm {
namespace {

HudManager* Hud() { return HudManager::instance.get(); }
ShipController* ShipCtl() { return ShipController::instance.get(); }
CameraController* Camera() { return CameraController::instance.get(); }

// A plain function pointer is enough because the table's lambdas capture nothing; ZoomInOut needs
// the component's own state, so Awake registers it separately.
struct Entry {
  const char* name;
  void (*run)(const OperationArg&);
};

// Each operation: the HUD's, or the nearest thing without one.
constexpr Entry kOperations[] = {
    {"ThrustStep",
     [](const OperationArg& a) {
       if (HudManager* h = Hud()) h->ThrustStep(a.Int());
       else if (ShipController* s = ShipCtl()) s->ChangeThrust(a.Int());
     }},
    {"Helm",
     [](const OperationArg& a) {
       if (HudManager* h = Hud()) h->Helm(a.Int());
       else if (ShipController* s = ShipCtl()) s->ChangeHeading(a.Int());
     }},
    {"StopShip",
     [](const OperationArg&) {
       if (HudManager* h = Hud()) h->StopShip();
       else if (ShipController* s = ShipCtl()) s->StopMovement();
     }},
    {"ChangeAnchor",
     [](const OperationArg&) {
       // Without a HUD this flips the anchor, unlike R in DesktopShipKeys, which only raises it.
       if (HudManager* h = Hud()) h->ChangeAnchor();
       else if (ShipController* s = ShipCtl(); s && s->ship) s->ship->anchored = !s->ship->anchored;
     }},
    {"ChangeLight", [](const OperationArg&) { if (HudManager* h = Hud()) h->ChangeLight(); }},
    {"PlayHorn", [](const OperationArg&) { if (HudManager* h = Hud()) h->PlayHorn(); }},
    {"ChangeCamera",
     [](const OperationArg&) {
       if (HudManager* h = Hud()) h->ChangeCamera();
       else if (CameraController* c = Camera()) c->ChangeCamera(false);
     }},
    {"CenterCamera",
     [](const OperationArg&) {
       if (HudManager* h = Hud()) h->CenterCamera();
       else if (CameraController* c = Camera()) c->centeringCamera = true;
     }},
    {"ChangeFixedFreeCamera", [](const OperationArg&) { if (HudManager* h = Hud()) h->ChangeFixedFreeCamera(); }},
    {"ToggleMap", [](const OperationArg&) { if (HudManager* h = Hud()) h->ToggleMap(); }},
    {"TogglePause", [](const OperationArg&) { if (HudManager* h = Hud()) h->TogglePause(); }},
    {"CycleTimeScale", [](const OperationArg&) { if (HudManager* h = Hud()) h->CycleTimeScale(); }},
    {"TimeFaster", [](const OperationArg&) { if (HudManager* h = Hud()) h->TimeFaster(); }},
    {"TimeSlower", [](const OperationArg&) { if (HudManager* h = Hud()) h->TimeSlower(); }},
    {"OnTouchArea",
     [](const OperationArg& a) {
       if (HudManager* h = Hud()) h->OnTouchArea(a.Bool());
       else if (CameraController* c = Camera()) c->isOnTouchArea = a.Bool();
     }},
};

}  // namespace

void GameOperations::Awake() {
  for (const Entry& e : kOperations) Operations::Register(*this, e.name, e.run);
  // Zoom is remembered, so the wheel's one-frame steps do not end a held key's zoom.
  Operations::Register(*this, "ZoomInOut", [this](const OperationArg& a) {
    // Stored before the HUD is asked, so Update can restore it whoever handled the zoom.
    keyZoom_ = a.Int();
    if (HudManager* h = Hud()) h->ZoomInOut(keyZoom_);
    else if (CameraController* c = Camera()) c->changeDistance = keyZoom_;
  });
}

void GameOperations::Update() {
  CameraController* cam = Camera();
  // Without a camera the touch is ignored too, and wheelZoom_ stays set until there is a camera to
  // restore.
  if (!cam) return;
  // The camera's touch area: a touch that no widget took.
  if (Input::touchCount() == 1) {
    const Touch t = Input::GetTouch(0);
    // Only the frame in which a lone touch begins counts. The call goes by name, so a later
    // registration of OnTouchArea answers it.
    if (t.phase == TouchPhase::Began && !Ui::IsTouchOnUi(t.fingerId)) Operations::Call("OnTouchArea", {1, {}});
  }
  const float wheel = Input::mouseScrollDelta();
  if (wheel != 0 && !Ui::WheelTaken()) {
    // Away from the player brings the camera closer.
    cam->changeDistance = static_cast<int>(-wheel * kWheelStep);
    // Marks the step for undoing: with keyZoom_ at 0, a wheel delta of +1 sets changeDistance to
    // -6, and the next frame without wheel zoom sets it back to 0.
    wheelZoom_ = true;
  } else if (wheelZoom_) {
    cam->changeDistance = keyZoom_;
    wheelZoom_ = false;
  }
}

BM_REGISTER_COMPONENT(GameOperations)

}  // namespace bm
