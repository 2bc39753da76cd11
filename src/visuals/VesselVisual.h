#pragma once
// The drawn vessel: built once from the VesselLook on the same object as child
// objects with mesh renderers (the body, the glowing windows) and one object
// per navigation lamp, grouped under "Lamps/<configuration>" so the effects
// can switch a configuration as one object. Each frame the windows take the
// "_EmissionStrength" the ship controller gives the hull material (traffic
// without one: from dusk to dawn); until the
// vessel's effects switch the lamps themselves, the lamps follow the automatic
// choice (anchored, or under way by the thrust). Likewise, until the effects
// drive particle systems of their own, the model carries a wake at the stern,
// spray at the bow and smoke from each funnel (assets/Effects), sized to the
// vessel, that follow its speed.
#include <array>
#include <string_view>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/render/Material.h"

namespace bm {

class GameObject;
class MeshRenderer;
class ParticleSystem;
class VesselLook;

class VesselVisual : public Component {
  BM_COMPONENT(VesselVisual)
 public:
  bool lampsFollowShip = true;
  bool effectsFollowShip = true;

  // Builds the model under `look`'s object, once; the component goes on it too.
  // Every look does this as it is created (VesselLook::buildModel).
  static VesselVisual* Build(VesselLook& look);

  void LateUpdate() override;

 private:
  Ref<MeshRenderer> windows_;
  std::shared_ptr<Material> hull_;  // the ship controller's hull material, when it has one
  std::array<Ref<GameObject>, 5> groups_;
  int lit_ = -99;
  std::vector<Ref<ParticleSystem>> wakes_, sprays_, smokes_;
  Vec3 lastPosition_{0};
  bool moved_ = false;
  float speed_ = 0;
};

}  // namespace bm
