/*
 * Turns touches and wheel steps into camera input: a touch that begins in the area only raises a
 * flag for the orbit to read, while the wheel changes the distance at once.
 */
#include "camera/CameraTouchArea.h"

#include "camera/CameraController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/Ui.h"

namespace bm {

bool CameraTouchArea::Contains(Vec2 screen) const {
  const Vec2 size = Ui::ScreenSize();
  // The negated form also refuses a NaN size, before the division.
  if (!(size.x > 0) || !(size.y > 0)) return false;
  const Vec2 at = screen / size;
  return at.x >= area.x && at.x <= area.x + area.z && at.y >= area.y && at.y <= area.y + area.w;
}

void CameraTouchArea::Update() {
  CameraController* camera = GetComponent<CameraController>();
  if (!camera) camera = CameraController::instance.get();
  if (!camera) return;
  if (Input::touchCount() == 1) {
    const Touch touch = Input::GetTouch(0);
    if (touch.phase == TouchPhase::Began && Contains(touch.position) && !Ui::IsTouchOnUi(touch.fingerId))
      camera->isOnTouchArea = true;
  }
  const float wheel = Input::mouseScrollDelta();
  if (wheel != 0 && !Ui::WheelTaken() && !Ui::IsPointerOverUi() && Contains(Input::mousePosition())) {
    // With bounds 80 to 125 and a wheelStep of 0.1, a wheel value of 1 moves the camera 4.5 m in.
    const glm::ivec2 bounds = camera->targetDistanceBounds;
    // Turning the wheel away from you moves the camera in.
    camera->Zoom(-wheel * wheelStep * static_cast<float>(bounds[1] - bounds[0]));
  }
}

BM_REGISTER_COMPONENT(CameraTouchArea)

}  // namespace bm
