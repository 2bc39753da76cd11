#pragma once
// A dropped crate's parachute: it falls freely for two seconds, opens, sways on
// the way down, and 10 m above the sea flies up and shrinks away, leaving the
// crate floating.
#include "platform/core/ComponentRegistry.h"
#include "platform/math/Math.h"

namespace bm {

class Rigidbody;

class AirdropController : public Component {
  BM_COMPONENT(AirdropController)
 public:
  Ref<Transform> boxTransform;
  Ref<Transform> parachuteTransform;  // the first child
  Ref<GameObject> parachuteObj;
  Ref<Rigidbody> rb;
  Vec3 parachuteInitPos{0};
  float rotSpeed = 0.5f;  // radians per second of the sway
  bool idleAnimPlaying = false;

  template <class V>
  void VisitFields(V& v) {
    v("rotSpeed", rotSpeed, Range{-10000, 10000});
  }

  // 0 opening, 1 swaying, 2 closing.
  void PlayAnim(int animIndex);

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  Routine OpenAfterFall();
  Routine Opening();
  Routine Sway();
  Routine Closing();
  void ShowParachute(float scale);

  RoutineHandle anim_;
};

}  // namespace bm
