#pragma once
// The player vessel's effects object: every frame it switches the wake, bow
// spray, funnel smoke and hull wake by the hull's speed (ShipParticles), starts
// the sinking particles when their flags are raised, and it owns the navigation
// lights: the light configuration chosen on the HUD, or, on AUTO, the one the
// ship's state calls for, checked every 5 s, from sunset to sunrise and in rain,
// snow or a storm (NavLightHours.h); by day in clear air AUTO shows none.
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "vessel/ShipParticles.h"

namespace bm {

class ParticleSystem;
class Rigidbody;
class ShipController;

class ShipEffectsController : public Component {
  BM_COMPONENT(ShipEffectsController)
 public:
  enum class LightType : int {
    AUTO = -2,
    OFF = -1,
    ANCHORED = 0,
    UNDERWAY = 1,
    NOT_UNDER_COMMAND = 2,
    NOT_UNDER_COMMAND_UNDERWAY = 3,
    RESTRICTED_MANEUVERABILITY = 4,
  };
  static constexpr float kAutoLightPeriod = 5;  // s

  // The lamps of one light configuration.
  struct LightObj {
    std::vector<Ref<GameObject>> obj;
    template <class V>
    void VisitFields(V& v) {
      v("obj", obj);
    }
  };

  // The player's light choice; process-wide, so it carries over to later game scenes.
  static inline LightType CurrentLight = LightType::AUTO;

  Ref<ShipController> shipController;
  Ref<Rigidbody> targetRb;  // the hull's body, taken from the controller on the first frame
  ShipParticles particles;  // wake, spray, smoke, foam and their regimes
  Ref<GameObject> psSinkParent;  // deactivated when the component is created
  std::vector<Ref<ParticleSystem>> psSinkFront, psSinkMiddle, psSinkBack;  // at least two each
  bool playPsSinkFront = false, playPsSinkMiddle = false, playPsSinkBack = false, stopPsSink = false;
  std::vector<LightObj> lightsArray;  // by light type, ANCHORED first
  LightType litLight = LightType::OFF;  // the configuration lit now

  template <class V>
  void VisitFields(V& v) {
    v("shipController", shipController);
    particles.VisitFields(v);
    v("psSinkParent", psSinkParent);
    v("psSinkFront", psSinkFront);
    v("psSinkMiddle", psSinkMiddle);
    v("psSinkBack", psSinkBack);
    v("playPsSinkFront", playPsSinkFront);
    v("playPsSinkMiddle", playPsSinkMiddle);
    v("playPsSinkBack", playPsSinkBack);
    v("stopPsSink", stopPsSink);
    v("lightsArray", lightsArray);
  }

  // The configuration the automatic rule lights for a ship's state.
  static LightType ForState(bool anchored, int thrust);
  // Darkens every group, then lights `light`'s (OFF and AUTO light none).
  static void ShowGroup(const std::vector<LightObj>& groups, LightType light);

  void EnableLight(LightType light, bool saveCurrentLight);
  void AutoRepeating();
  void SinkParticlesUpdate();
  // The hull's speed over the sea (m/s): its body's horizontal velocity.
  float HorizontalSpeed() const;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  std::vector<Ref<ParticleSystem>> mainModuleSink;  // the second system of each sinking group
};

BM_ENUM_NAMES(ShipEffectsController::LightType, {"AUTO", ShipEffectsController::LightType::AUTO},
              {"OFF", ShipEffectsController::LightType::OFF},
              {"ANCHORED", ShipEffectsController::LightType::ANCHORED},
              {"UNDERWAY", ShipEffectsController::LightType::UNDERWAY},
              {"NOT_UNDER_COMMAND", ShipEffectsController::LightType::NOT_UNDER_COMMAND},
              {"NOT_UNDER_COMMAND_UNDERWAY", ShipEffectsController::LightType::NOT_UNDER_COMMAND_UNDERWAY},
              {"RESTRICTED_MANEUVERABILITY", ShipEffectsController::LightType::RESTRICTED_MANEUVERABILITY});

}  // namespace bm
