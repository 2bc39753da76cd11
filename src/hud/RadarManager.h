#pragma once
// The HUD's round radar: an invisible sweep ray turns around the player's ship at
// 50 degrees a second and is cast every physics step 1000 m against the
// radar-visible layer; each new object it meets leaves a blip at its bearing and
// scaled range, which fades out over 5 s. Head-up: the bow is the top.
#include <vector>

#include "platform/core/ComponentRegistry.h"

namespace bm {

class RadarManager : public Component {
  BM_COMPONENT(RadarManager)
 public:
  static constexpr std::uint32_t kRadarLayerMask = 1u << 8;

  // A blip on the display; entry 0 is the template, never removed.
  struct Detected {
    Vec2 position{0};  // from the display's centre, canvas units
    float alpha = 0;   // of both its images
  };

  float rayDist = 1000;   // m
  float sweepRate = 50;   // degrees per second
  float fadeRate = 0.2f;  // alpha per second
  Vec2 displaySize{220, 220};
  std::vector<Detected> listDetected{Detected{}};
  Ref<Transform> rayTransform, parentRayTransform;
  float maxRange = 0;  // display radius: half the display's width
  float pointerRoll = 0;  // the sweep line's roll on the display, degrees
  Ref<Transform> previousHitTransform;
  float deleteDetectedRate = 1;
  float deleteDetected = 0;

  template <class V>
  void VisitFields(V& v) {
    v("rayDist", rayDist, Range{1, 100000});
    v("displaySize", displaySize, Range{1, 16384});
    v("deleteDetectedRate", deleteDetectedRate, Range{0, 3600});
  }

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // The sweep's world yaw and the ship's, degrees in [0, 360).
  float SweepYaw() const;

 private:
  float lastSweepYaw_ = 0;
};

}  // namespace bm
