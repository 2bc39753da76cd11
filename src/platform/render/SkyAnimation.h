#pragma once
// Moves the clouds of the sky with the wind: `windSpeed` 1 drifts them 3 m/s
// (see SkyModel.h), from the south-west.
#include "platform/core/ComponentRegistry.h"

namespace bm {

class SkyAnimation : public Component {
  BM_COMPONENT(SkyAnimation)
 public:
  float windSpeed = 10;

  template <class V>
  void VisitFields(V& v) {
    v("windSpeed", windSpeed, Range{-1000, 1000});
  }

  void Update() override;
};

}  // namespace bm
