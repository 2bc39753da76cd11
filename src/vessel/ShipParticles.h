#pragma once
// The particle effects of one vessel and the rules that drive them every frame:
// the stern wake, the bow spray, the funnel smoke and the wake along the hull
// switch between the rest, slow and fast regimes (WakeRegime.h); the stern wake
// and the spray live a little longer or shorter every half second so the wake
// looks alive; at night both are dimmed. The foam mesh on the water round the
// hull scrolls at the speed the regime sets ("_ScrollZ": its pattern moves on by
// "_FoamOffset" every frame) and shows as much foam as the speed makes
// ("_FoamAmount"). Used by the player's ship effects and by every traffic
// ship's. A missing array is an empty one.
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/Ref.h"
#include "platform/render/ParticleRandom.h"
#include "vessel/ShipThrust.h"
#include "vessel/WakeRegime.h"

namespace bm {

class MeshRenderer;
class ParticleSystem;

// What the rules read of the vessel in one frame.
struct ShipMotion {
  float speed = 0;  // m/s, horizontal
  ShipThrust thrust = ShipThrust::OFF;
  bool anchored = false;
  bool thrustChanged = false;  // since the effects last looked
};

struct ShipParticles {
  Ref<MeshRenderer> meshRenderer;  // the foam mesh; its material's "_ScrollZ" is the foam's scroll speed
  std::vector<Ref<ParticleSystem>> psBack;         // stern wake
  std::vector<Ref<ParticleSystem>> psFront;        // bow spray
  std::vector<Ref<ParticleSystem>> psEngineSmoke;  // funnel smoke
  Ref<ParticleSystem> psCenter;                    // wake along the hull
  WakeRegimeState regime;
  float oscilationRate = 0.5f;  // s between lifetime variations
  float oscilationTime = 0;
  float randomNumber = 0;  // lifetime multiplier of the variation: 1 or 2, then 0.5 and 1 in turn
  float updateBrightnessRate = 2;  // s between night-dimming checks
  float updateBrightnessTime = 2;  // starts full: the first check is on the first frame
  ParticleRandom random;           // the variation draws from the picture's own stream
  float foamOffset = 0;            // m the foam's pattern has moved, wrapped at its period
  float foamAmount = 0;            // 0 no foam .. 1 all the mesh covers

  // The foam's pattern repeats every this many metres along the hull (see the
  // Foam shader: 64 cells of its "_FoamCell"), so the offset wraps there unseen.
  static constexpr float kFoamPeriod = 64 * 1.6f;
  // The foam builds up from a walking pace to this speed (m/s), and follows the
  // speed at most this fast (share per second), so it gathers and dies away.
  static constexpr float kFullFoamSpeed = 6;
  static constexpr float kFoamChangeRate = 0.5f;

  template <class V>
  void VisitFields(V& v) {
    v("meshRenderer", meshRenderer);
    v("psBack", psBack);
    v("psFront", psFront);
    v("psEngineSmoke", psEngineSmoke);
    v("psCenter", psCenter);
    v("canChangeParticle", regime.canChangeParticle);
    v("oscilationRate", oscilationRate, Range{0.01, 3600});
    v("oscilationTime", oscilationTime, Range{0, 3600});
    v("randomNumber", randomNumber, Range{0, 2});
    v("updateBrightnessRate", updateBrightnessRate, Range{0.01, 3600});
    v("updateBrightnessTime", updateBrightnessTime, Range{0, 3600});
  }

  // The frame's regime tests (when the hull's wake is there), the lifetime
  // variation and, when `hour` is given (a weather system exists), the night
  // dimming. Returns the regimes applied.
  AppliedRegimes Update(const ShipMotion& motion, float dt, const float* hour);
  void Apply(WakeRegime regime, const ShipMotion& motion);
  void PauseWake();  // the stern wake waits, paused, for the first regime that plays it
  // The foam's scroll speed; 0 without a foam mesh.
  float ScrollZ() const;

 private:
  void Vary(const ShipMotion& motion, float dt);
  void MoveFoam(const ShipMotion& motion, float dt);
  void Dim(float dt, float hour);
};

}  // namespace bm
