#pragma once
// Flies an airplane towards one target point shared by every airplane: forward at
// its own speed, turning towards the target at a limited rate, its body banking
// into the turn and its propeller spinning.
#include "platform/core/ComponentRegistry.h"
#include "platform/math/Math.h"

namespace bm {

class PropAirplaneController : public Component {
  BM_COMPONENT(PropAirplaneController)
 public:
  static inline Vec3 TargetPos{0};  // where every airplane heads

  Ref<Transform> myTransform;
  Ref<Transform> tranformChild;  // the body that banks: the first child
  Ref<Transform> propeller;      // authored
  float movementSpeed = 1;       // m/s
  float speedPropeller = 50;     // degrees per frame
  float previousRotY = 0;        // yaw of the previous frame, degrees
  float rotDir = 0;              // bank, -1 to 1

  template <class V>
  void VisitFields(V& v) {
    v("propeller", propeller);
    v("movementSpeed", movementSpeed, Range{0, 1000});
    v("speedPropeller", speedPropeller, Range{0, 100000});
  }

  // True when the last frame's flight passed within `distance` of TargetPos: at
  // speed one frame's step is longer than a small arrival radius, so the closest
  // approach of the step counts, not only where the step ended.
  bool PassedTarget(float distance) const;

  void Awake() override;
  void Update() override;

 private:
  Vec3 lastPosition_{0};
};

}  // namespace bm
