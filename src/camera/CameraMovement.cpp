/*
 * Flies the object along its own forward axis and steers it by pointer movement, which builds up
 * while the button is held and is dropped on release.
 */
#include "camera/CameraMovement.h"

#include "platform/core/Engine.h"
#include "platform/core/Input.h"

namespace bm {
namespace {
constexpr float kFlightSpeed = 10;  // m/s
}

void CameraMovement::Start() { myTransform = &transform(); }

void CameraMovement::Update() {
  if (!myTransform) return;
  const float dt = Time::deltaTime();
  // Moving comes before turning, so this frame's turn bends the path from the next frame.
  myTransform->Translate(myTransform->forward() * kFlightSpeed * dt);
  if (Input::GetMouseButton(0)) {
    // The accumulated movement is a turning rate: holding still keeps turning.
    moveHorizontal += Input::GetAxis("Mouse X") * dt;
    moveVertical -= Input::GetAxis("Mouse Y") * dt;
  } else {
    moveHorizontal = moveVertical = 0;
  }
  myTransform->SetEulerAngles(myTransform->eulerAngles() + Vec3(moveVertical, moveHorizontal, 0));
}

BM_REGISTER_COMPONENT(CameraMovement)

}  // namespace bm
