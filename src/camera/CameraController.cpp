#include "camera/CameraController.h"

#include <cmath>
#include <string>

#include "camera/CameraViews.h"
#include "camera/FadeTransition.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/render/CameraComponent.h"
#include "vessel/ShipController.h"

namespace bm {
namespace {

constexpr float kLowestPitch = -75;       // nearly overhead
constexpr float kCenterPitch = -25;       // the swing back ends here...
constexpr float kCenterYaw = 180;         // ...astern of the ship
constexpr float kCenterSpeed = 10000;     // degrees per second: done within a frame or two
constexpr float kTouchScale = 0.05f;      // drag pixels to input units
constexpr float kInputSmoothing = 0.1f;   // per frame
constexpr float kRotateStep = 0.05f;      // automatic turn per frame, times sensibility
constexpr float kLookRaiseRate = 10;      // look-at metres per unit of vertical input
constexpr float kStaticDistance = 200;    // m
constexpr float kChangeFadeInDelay = 0.1f;  // s between the switch and the fade to clear

// The moving outside views: pitch, yaw off the ship's heading, distance eased to,
// distance entered at, easing per second.
struct MovingVariant {
  float pitch, yawOffset, easeTo, startAt, rate;
};
constexpr MovingVariant kMoving[2] = {{-45, 45, 150, 100, 0.2f}, {-25, -25, 300, 400, 1}};

std::string VesselIdOf(const Transform& t) {
  const std::string& name = const_cast<Transform&>(t).root()->gameObject().name;
  return name.substr(0, name.find('('));
}

Quat Nlerp(Quat a, Quat b, float t) {
  if (glm::dot(a, b) < 0) b = -b;
  return glm::normalize(a * (1 - t) + b * t);
}

}  // namespace

void CameraController::Awake() {
  instance = this;
  if (cameraType != CameraType::MENU) cameraType = CameraType::FOLLOW_LOCKED;
  isOnTouchArea = false;
}

void CameraController::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void CameraController::LateUpdate() {
  PlaceCamera();
  // The drawing moves the view with the target's body between physics steps.
  if (Camera* camera = GetComponent<Camera>()) camera->follows = target;
}

void CameraController::SetupGameScene() {
  if (cameraType == CameraType::MENU || !target) return;
  if (auto view = OrbitLimitsOf(VesselIdOf(*target))) {
    targetDistanceBounds = view->targetDistanceBounds;
    lookTargetOffsetYDefault = view->lookTargetOffsetYDefault;
  }
}

void CameraController::SetupMenu(int targetDistBounds) {
  if (cameraType != CameraType::MENU) return;
  if (!target) {
    if (GameObject* stand = FindWithTag("SpawnPoint")) target = &stand->transform();
    newAngle.x = -20;
    newAngle.y = -180;
  }
  targetDistanceBounds = {targetDistBounds, targetDistBounds};
  lookTargetOffsetYDefault = {10, 10};
}

void CameraController::SetupRotate() {
  cameraType = currentCameraType = CameraType::ROTATE;
  newAngle.x = -20;
}

void CameraController::ForceCamera(int index) { cameraType = currentCameraType = static_cast<CameraType>(index); }

void CameraController::Zoom(float metres) {
  if (!std::isfinite(metres)) return;
  targetDistance = Clamp(targetDistance + metres, static_cast<float>(targetDistanceBounds[0]),
                         static_cast<float>(targetDistanceBounds[1]));
}

void CameraController::ChangeCamera(bool fadeOutDone) {
  if (!fadeOutDone) {
    if (!canChangeCam) return;
    currentCameraType = cameraType;
    FadeTransition::FadeOUT(speedFade, "Camera", FadeType::CAM);
    return;
  }
  const int type = static_cast<int>(cameraType);
  if (type >= static_cast<int>(CameraType::OUTSIDE_STATIC_01)) cameraType = CameraType::FOLLOW_LOCKED;
  else cameraType = static_cast<CameraType>(type + (cameraType == CameraType::FOLLOW_LOCKED ? 2 : 1));
  currentCameraType = cameraType;
  if (cameraType == CameraType::CABINE_OUTSIDE)
    if (Transform* cabin = Mount(0)) transform().SetRotation(cabin->rotation());
  Invoke(&CameraController::FadeInAfterChange, kChangeFadeInDelay);
}

void CameraController::FadeInAfterChange() { FadeTransition::FadeIN(speedFade, "Camera", FadeType::CAM); }

void CameraController::FadeOutDone() {
  canChangeCam = false;
  ChangeCamera(true);
}

void CameraController::FadeInDone() { canChangeCam = true; }

Transform* CameraController::Mount(int index) const {
  ShipController* ship = ShipController::instance.get();
  if (!ship || index >= static_cast<int>(ship->listCameraPos.size())) return nullptr;
  return ship->listCameraPos[index].get();
}

Vec3 CameraController::RootEuler() const { return target->root()->eulerAngles(); }

void CameraController::PlaceCamera() {
  if (!target || !ShipController::instance) return;
  switch (cameraType) {
    case CameraType::FOLLOW_LOCKED:
    case CameraType::FOLLOW_UNLOCKED:
    case CameraType::MENU:
    case CameraType::ROTATE: OrbitFrame(); break;
    case CameraType::CABINE_OUTSIDE: MountView(0, true); break;
    case CameraType::OUTSIDE_LOCKED_01: MountView(1, false); break;
    case CameraType::OUTSIDE_LOCKED_02: MountView(2, false); break;
    case CameraType::OUTSIDE_MOVING_01: MovingView(0); break;
    case CameraType::OUTSIDE_MOVING_02:
      // The static view that follows in the cycle places itself on its first frame.
      staticPosTime = staticPosRate;
      MovingView(1);
      break;
    case CameraType::OUTSIDE_STATIC_01: StaticView(); break;
  }
}

void CameraController::LookAtTarget(float height) { transform().LookAt(target->position() + Vec3(0, height, 0)); }

void CameraController::OrbitFrame() {
  if (centeringCamera) CenteringStep();
  else OrbitStep();
  LookAtTarget(lookTargetOffsetY);
}

void CameraController::OrbitStep() {
  targetDistance += static_cast<float>(changeDistance);
  if (targetDistance < targetDistanceBounds[0]) targetDistance = static_cast<float>(targetDistanceBounds[0]);
  else if (targetDistance > targetDistanceBounds[1]) targetDistance = static_cast<float>(targetDistanceBounds[1]);

  input = Vec2(0);
  if (Input::touchCount() == 1 && isOnTouchArea) {
    const Touch touch = Input::GetTouch(0);
    // A cancelled touch ends the drag too, or the next one would turn the camera
    // wherever it began.
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) isOnTouchArea = false;
    else if (touch.phase == TouchPhase::Moved)
      input = Vec2(kTouchScale * touch.deltaPosition.x, -kTouchScale * touch.deltaPosition.y);
  }

  // The look-at point sinks towards the ship as the camera comes closer.
  lookTargetOffsetYControl = lookTargetOffsetYDefault[1] * targetDistance / static_cast<float>(targetDistanceBounds[1]);
  if (newAngle.x < clampAngleValue) lookTargetOffsetY = lookTargetOffsetYControl;

  inputLerp.x = Lerp(inputLerp.x, input.x, kInputSmoothing);
  inputLerp.y = Lerp(inputLerp.y, input.y, kInputSmoothing);

  if (cameraType == CameraType::ROTATE) {
    newAngle.y += sensibility * kRotateStep;
  } else {
    if (lookTargetOffsetY <= lookTargetOffsetYControl) newAngle.x -= inputLerp.y * sensibility;
    newAngle.y += inputLerp.x * sensibility;
  }
  newAngle.z = 0;

  // Switching between the locked and the free orbit turns ship-relative angles
  // into world ones and back.
  if (previousCameraType != cameraType) {
    if (previousCameraType == CameraType::FOLLOW_UNLOCKED) newAngle -= RootEuler();
    else if (previousCameraType == CameraType::FOLLOW_LOCKED) newAngle += RootEuler();
  }

  newAngle.x = Clamp(newAngle.x, kLowestPitch, clampAngleValue);
  // At the lowest camera, vertical drags raise and lower the look-at point instead.
  if (newAngle.x >= clampAngleValue)
    lookTargetOffsetY = Clamp(lookTargetOffsetY - kLookRaiseRate * inputLerp.y, lookTargetOffsetYControl,
                              2 * lookTargetOffsetYControl);
  previousCameraType = cameraType;

  Vec3 angles = newAngle;
  if (cameraType == CameraType::FOLLOW_LOCKED) angles.y += RootEuler().y;
  cameraAngle = Euler(angles);
  transform().SetPosition(target->position() + cameraAngle * Axis::kForward * targetDistance);
}

void CameraController::CenteringStep() {
  input = inputLerp = Vec2(0);
  if (centerX == 0 && centerY == 0) {
    centerX = kCenterPitch;
    centerY = kCenterYaw;
  }
  const float step = kCenterSpeed * Time::deltaTime();
  newAngle.x = MoveTowardsAngle(newAngle.x, centerX, step);
  newAngle.y = MoveTowardsAngle(newAngle.y, centerY, step);
  // While swinging back the camera follows the ship's pitch and roll as well.
  cameraAngle = Euler(RootEuler() + newAngle);
  if (newAngle.x == centerX && newAngle.y == centerY) {
    centeringCamera = false;
    centerX = centerY = 0;
  }
  transform().SetPosition(target->position() + cameraAngle * Axis::kForward * targetDistance);
}

void CameraController::MountView(int index, bool eased) {
  input = inputLerp = Vec2(0);
  Transform* mount = Mount(index);
  if (!mount) return;  // a vessel without this mount keeps the camera where it is
  transform().SetPosition(mount->position());
  if (eased) transform().SetRotation(Nlerp(transform().rotation(), mount->rotation(), Clamp01(Time::deltaTime())));
  else transform().SetRotation(mount->rotation());
}

void CameraController::MovingView(int variant) {
  const MovingVariant& v = kMoving[variant];
  if (previousIndex != static_cast<float>(variant)) currentDist = v.startAt;
  targetDist = v.easeTo;
  const Vec3 direction = Euler(v.pitch, RootEuler().y + v.yawOffset, 0) * Axis::kForward;
  transform().SetPosition(target->position() + direction * currentDist);
  currentDist = Lerp(currentDist, targetDist, v.rate * Time::deltaTime());
  transform().LookAt(target->position());
  previousIndex = static_cast<float>(variant);
}

void CameraController::StaticView() {
  staticPosTime += Time::deltaTime();
  if (staticPosRate < staticPosTime) {
    staticPosTime = 0;
    const Vec3 direction = Euler(-20, RootEuler().y + 10, 0) * Axis::kForward;
    transform().SetPosition(target->position() + direction * kStaticDistance);
  }
  LookAtTarget(lookTargetOffsetY);
}

BM_REGISTER_COMPONENT(CameraController)

}  // namespace bm
