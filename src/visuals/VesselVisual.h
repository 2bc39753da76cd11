#pragma once
// The drawn vessel: built once from the VesselLook on the same object as child
// objects with mesh renderers (the body, the glowing windows) and one object
// per navigation lamp, grouped under "Lamps/<configuration>" so the vessel's
// effects switch a configuration as one object. From where a row's panes would
// fall on fewer pixels than draw them cleanly, the rows are drawn as bands instead. Each frame the windows take the
// "_EmissionStrength" the ship controller gives the hull material (traffic
// without one: from dusk to dawn), and each lamp shows only to a camera within
// its arc (a sidelight is dark seen from the other side, the stern light from
// ahead). A large ship's model leans out of a turn by the heel her speed and
// rate of turn give (VesselLook::TurnHeel), building up and easing off over a
// few seconds, about her waterline amidships; the hull's body, which the sea
// floats, stays as the motion model has it. What the look names as standing on
// her hull from outside the model (the bridge's camera mount, the funnels'
// smoke) leans with her.
#include <memory>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/render/Material.h"
#include "vessel/VesselLook.h"

namespace bm {

class GameObject;
class MeshRenderer;

class VesselVisual : public Component {
  BM_COMPONENT(VesselVisual)
 public:
  // Builds the model under `look`'s object, once; the component goes on it too.
  // Every look does this as it is created (VesselLook::buildModel).
  static VesselVisual* Build(VesselLook& look);

  void LateUpdate() override;

 private:
  Ref<MeshRenderer> windows_;
  Ref<MeshRenderer> windowBands_;
  std::shared_ptr<Material> hull_;  // the ship controller's hull material, when it has one
  struct Lamp {
    Ref<GameObject> object;
    Vec3 position{0};  // on the vessel
    LampArc arc = LampArc::ALL_ROUND;
  };
  std::vector<Lamp> lamps_;
  // The turn as the vessel's own object moved since the last frame.
  Vec3 lastPosition_{0};
  Vec3 lastForward_{0, 0, 1};
  bool placed_ = false;
  float heel_ = 0;  // degrees, port side down
  bool sunk_ = false;  // once her sinking has played, her pose is the animation's
  // What stands on the hull outside the model, with its upright place in its parent.
  struct OnHull {
    Ref<Transform> transform;
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
  };
  std::vector<OnHull> onHull_;

  void ShowLampsByArc();
  void ShowWindowsBySize();
  void HeelInTurn();
  void LeanWhatStandsOnTheHull(const Transform& vessel, Quat lean);
};

}  // namespace bm
