#pragma once
// Makes a small rigid body (a dropped crate, a buoy) float on the waves with one
// buoyancy point at its own position, and tells when it first touches the water.
#include "platform/core/AnimationCurve.h"
#include "platform/core/ComponentRegistry.h"

namespace bm {

class Rigidbody;

class SimpleBouyancy : public Component {
  BM_COMPONENT(SimpleBouyancy)
 public:
  Ref<Rigidbody> rb;             // taken on the first frame
  Ref<Transform> myTransform;    // taken on the first frame
  float buoyancyOffsetY = -5;    // m added to the water height before the depth is taken
  AnimationCurve buoyancyCurve;  // share of the rise cap by depth factor / 5
  bool onOcean = false;          // set once, when the water first reaches the object
  Ref<GameObject> waterSplash;   // shown at that moment; optional
  float distMultiplier = 0;      // depth factor of the previous frame

  template <class V>
  void VisitFields(V& v) {
    v("buoyancyOffsetY", buoyancyOffsetY, Range{-1000, 1000});
    v("buoyancyCurve", buoyancyCurve, Count{1, 64});
    v("waterSplash", waterSplash);
  }

  void Start() override;
  void Update() override;
};

}  // namespace bm
