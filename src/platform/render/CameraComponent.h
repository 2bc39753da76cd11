#pragma once
// The camera component: the view the render system draws, from its object's
// transform. The first enabled camera is the main one unless a scene marks
// another (`isMain`); Camera::main reads it.
#include "platform/core/ComponentRegistry.h"
#include "platform/render/CameraView.h"

namespace bm {

class Camera : public Component {
  BM_COMPONENT(Camera)
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 40000;
  bool isMain = true;
  // What the view moves with: the render system draws bodies between physics
  // steps, and the view rides along with this object's body the same way, so
  // what the camera follows does not shake against it. Set by whoever places
  // the camera (the camera controller: its target); empty for a free camera.
  Ref<Transform> follows;

  template <class V>
  void VisitFields(V& v) {
    v("fieldOfView", fieldOfView, Range{1, 179});
    v("nearClipPlane", nearClipPlane, Range{0.001, 1000});
    v("farClipPlane", farClipPlane, Range{0.01, 1000000});
    v("isMain", isMain);
  }

  // The main camera of the running scene, or empty.
  static Camera* main();

  // The view from the object's current transform; aspect = width / height of
  // the window (the last drawn frame's, 16:9 before the first).
  CameraView View() const;
  // A world point in viewport terms (see CameraView::WorldToViewport).
  Vec3 WorldToViewportPoint(Vec3 world) const { return View().WorldToViewport(world); }
  // The same in pixels of the window.
  Vec3 WorldToScreenPoint(Vec3 world) const;

  void OnEnable() override;
  void OnDisable() override;

  // Set by the render system each frame.
  static inline float aspect = 16.0f / 9.0f;
  static inline Vec2 pixelSize{1280, 720};
};

}  // namespace bm
