#pragma once
// Spins an airplane's propellers and keeps its engine sound at the player's
// effects and sound volumes once they change.
#include <vector>

#include "platform/core/ComponentRegistry.h"

namespace bm {

class AirplaneAnim : public Component {
  BM_COMPONENT(AirplaneAnim)
 public:
  std::vector<Ref<Transform>> listPropeller;
  float propellerSpeed = 1000;  // degrees per second
  // The engine sound's volume; the template's own until a volume changes. (The
  // sound itself plays once the airplane carries an audio source.)
  float engineVolume = 1;

  template <class V>
  void VisitFields(V& v) {
    v("listPropeller", listPropeller);
    v("propellerSpeed", propellerSpeed, Range{0, 100000});
    v("engineVolume", engineVolume, Range{0, 1, OutOfRange::Clamp});
  }

  void UpdateVolume();
  void Start() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace bm
