#pragma once
// A free-flying camera: it flies ahead at 10 m/s and turns while the primary
// pointer button is held, at a rate that grows with the pointer's movement.
#include "platform/core/ComponentRegistry.h"

namespace bm {

class CameraMovement : public Component {
  BM_COMPONENT(CameraMovement)
 public:
  float moveHorizontal = 0;  // degrees per frame of yaw
  float moveVertical = 0;    // degrees per frame of pitch

  void Start() override;
  void Update() override;

 private:
  Ref<Transform> myTransform;
};

}  // namespace bm
