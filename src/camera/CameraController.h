#pragma once
// The scene camera. Every frame it places itself by its mode: an orbit around the
// target driven by one-finger drags on the HUD's camera area (swinging back astern
// when asked), views from the mounts on the player's ship, two sliding outside
// views and a static one re-placed every 20 s. The menu uses the orbit at a fixed
// distance, or turning by itself. Mode changes from the HUD hide behind a fade.
#include "camera/CameraType.h"
#include "platform/core/ComponentRegistry.h"

namespace bm {

class CameraController : public Component {
  BM_COMPONENT(CameraController)
 public:
  static inline Ref<CameraController> instance;

  Ref<Transform> target;  // what the camera follows
  Quat cameraAngle = Identity();  // direction from the target to the camera
  Vec3 newAngle{0};               // orbit pitch, yaw, roll (degrees)
  int changeDistance = 0;         // m added to the orbit distance each frame (HUD zoom)
  float sensibility = 2;          // degrees per unit of smoothed drag
  float targetDistance = 125;     // m
  glm::ivec2 targetDistanceBounds{80, 125};
  Vec2 lookTargetOffsetYDefault{20, 40};  // [1]: look-at height at the far limit
  float lookTargetOffsetY = 0;
  float lookTargetOffsetYControl = 0;
  Vec2 inputLerp{0};
  Vec2 input{0};
  CameraType cameraType = CameraType::FOLLOW_LOCKED;
  CameraType previousCameraType = CameraType::FOLLOW_LOCKED;
  CameraType currentCameraType = CameraType::FOLLOW_LOCKED;  // what the HUD shows
  bool centeringCamera = true;
  bool isOnTouchArea = false;  // a drag began on the camera touch area
  float centerX = 0, centerY = 0;
  float speedFade = 5;
  float staticPosRate = 20;  // s
  float staticPosTime = 20;  // s
  float currentDist = 0;
  float targetDist = 0;
  float previousIndex = 999;  // variant of the moving view last run; 999 none
  float clampAngleValue = -5;  // highest orbit pitch (lowest camera)
  bool canChangeCam = true;

  template <class V>
  void VisitFields(V& v) {
    v("cameraType", cameraType);
    v("sensibility", sensibility, Range{0, 100});
    v("clampAngleValue", clampAngleValue, Range{-90, 90});
    v("centeringCamera", centeringCamera);
    v("speedFade", speedFade, Range{0, 1000});
    v("staticPosRate", staticPosRate, Range{0.1, 3600});
  }

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // Orbit limits of the target vessel (resource "Utils/CameraViews").
  void SetupGameScene();
  void SetupMenu(int targetDistBounds);
  void SetupRotate();
  void ForceCamera(int index);
  // Moves the orbit `metres` further out (negative: in), within the distance limits.
  void Zoom(float metres);
  // false: the HUD's camera button; true: the fade to black has completed.
  void ChangeCamera(bool fadeOutDone);
  void FadeOutDone();
  void FadeInDone();

  // The frame's placement by mode (also run by LateUpdate).
  void PlaceCamera();

 private:
  void OrbitFrame();
  void OrbitStep();
  void CenteringStep();
  void MountView(int index, bool eased);
  void MovingView(int variant);
  void StaticView();
  void LookAtTarget(float height);
  void FadeInAfterChange();
  Transform* Mount(int index) const;
  Vec3 RootEuler() const;
};

}  // namespace bm
