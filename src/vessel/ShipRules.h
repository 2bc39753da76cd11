#pragma once
// The force and command rules of a ship, as pure functions of plain numbers, so
// the motion model and the controller share one statement of each and tests can
// check them without a scene.
#include <optional>

#include "platform/math/Math.h"
#include "vessel/ShipThrust.h"

namespace bm::ShipRules {

// Engine force at full thrust for a catalogue top-speed figure and mass (N).
inline float MaxEnginePower(float maxSpeed, float mass) { return maxSpeed / 3.8f * mass; }
// Slow ahead, and astern, push with a quarter of that.
inline float MinEnginePower(float maxEnginePower) { return 0.25f * maxEnginePower; }

// The engine force the engine controller runs towards: none at anchor.
float EngineTarget(ShipThrust thrust, bool anchored, float minEnginePower, float maxEnginePower);

// One step of the helm's speed factor towards the horizontal speed (capped at 1
// m/s), by the fraction 0.1 x step: about ten seconds of lag.
float TorqueLerpStep(float torqueLerp, float horizontalSpeed, float step);

// Yaw torque about the ship's up axis. With a heading command it turns the bow
// that way; without one it pushes against the present yaw rate at full strength.
float HelmTorque(int sideDir, float yawRate, float torqueLerp, bool special);
inline constexpr float kHelmTorque = 2'000'000;
inline constexpr float kSpecialHelmTorque = 20'000'000;
inline constexpr float kMaxYawRate = 0.3f;  // rad/s

// Depth factor of a buoyancy point: how far (0 to 5 m) it lies below the water
// height shifted by the offset.
float DepthFactor(float buoyancyOffsetY, float waterHeight, float pointY);
// Caps a vertical speed: falling at most |g|, rising at most |2g| x the curve's
// value (given) for the depth factor.
float CapVerticalSpeed(float vy, float g, float curveValue);

// Horizontal speed in any unit (factor per m/s), negative while the engine pushes astern.
float SignedHorizontalSpeed(Vec3 velocity, float enginePower, float factor);
inline constexpr float kKnotsPerMs = 1.944f;
inline constexpr float kKmhPerMs = 3.6f;
inline constexpr float kMphPerMs = 2.237f;

// The thrust level one step up (+1) or down (-1), held within BACKWARD..MAX.
ShipThrust StepThrust(ShipThrust thrust, int dir);
// The heading command as the rudder takes it: mirrored while going astern.
int HelmFor(int dir, float speedKnot);

// What a contact at `impactSpeed` (m/s) does besides costing its whole metres per
// second in condition: above 2 an impact sound, above 5 an emergency stop.
struct ContactResponse {
  bool impactSound = false;
  bool emergencyStop = false;
};
ContactResponse ForContact(float impactSpeed);
// The speed of a contact's blow: how fast the two sides close along its normal. A
// hull sliding along a quay face or a cliff (heaving on the swell beside it) is no
// blow, however fast it slides.
float ImpactSpeed(Vec3 relativeVelocity, Vec3 normal);

// Hull emission by the hour of the day: lit after 17:00 and up to 07:00; dark
// without a clock.
float HullEmission(std::optional<float> hour);

}  // namespace bm::ShipRules
