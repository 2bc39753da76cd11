#pragma once
// The motion model of one vessel, shared by the player's ship and the traffic:
// an engine force along the bow that follows the thrust setting, a yaw torque
// that grows with speed and a counter-torque when no heading is asked, five
// buoyancy points pulled towards the waves, water drag, a cap on vertical speed
// and a righting rule that turns the hull upright and, at anchor, holds it on its
// spot. Not a component: its controller drives it once per frame
// (CustomUpdate) and once per physics step (CustomFixedUpdate), and commands it
// through the plain fields `thrust`, `sideDir`, `anchored` and `fastStopShip`.
#include <vector>

#include "platform/core/AnimationCurve.h"
#include "platform/core/PointInFrame.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"
#include "vessel/IShip.h"
#include "vessel/ShipThrust.h"

namespace bm {

class Animation;
class Rigidbody;
class Transform;

class Ship : public ShipSystem::IShip {
 public:
  using Thrust = ShipThrust;

  Thrust thrust = Thrust::OFF;
  // The effects' change marker: the controllers copy the old level here when they
  // change it; the effects copy `thrust` back once they have reacted.
  Thrust previousThrust = Thrust::OFF;
  Ref<Animation> anim;  // holds the clip "sink"; absent on traffic ships
  float life = 100;
  bool fastStopShip = false;  // once set, an engine at OFF brakes the hull hard
  Ref<Rigidbody> rb;
  Ref<Transform> myTransform;
  float maxEnginePower = 0;  // N at MAX
  float minEnginePower = 0;  // N at MIN, and astern
  float enginePower = 0;     // N, negative astern
  bool special = false;      // ten times the yaw torque
  float buoyancyOffsetY = -5;
  std::vector<Ref<Transform>> refBuoyancyPoints;
  std::vector<Vec3> buoyancyPoints;  // latest water-surface points under them
  bool anchored = true;
  int sideDir = 0;  // +1 bow to starboard, -1 to port, 0 stop turning
  float changeEnginePowerLerp = 100000;  // N per second
  float rotateTorqueDirLerp = 0;         // 0..1, the helm's speed factor
  float waterDrag = 0.99f;
  float waterAngularDrag = 2;
  AnimationCurve buoyancyCurve;
  float distMultiplier = 0;  // depth factor of the point processed last
  float rotY = 0;            // degrees, yaw the righting rule aims for
  Vec3 anchoredPos{0};
  bool previousAnchored = false;

  // Accepted and kept for the effects; they take no part in the motion.
  Ref<Transform> centerOfMass;
  float buoyancyPointsOffset = 0;
  float angularVelocity = 0;
  std::vector<Ref<Transform>> backParticles;
  Ref<Transform> centerParticle;

  Ship(Rigidbody* rb, float mass, float maxSpeed, Ref<Transform> centerOfMass, bool special,
       float buoyancyPointsOffset, float buoyancyOffsetY, float angularVelocity,
       std::vector<Ref<Transform>> backParticles, Ref<Transform> centerParticle, AnimationCurve buoyancyCurve,
       std::vector<Ref<Transform>> refBuoyancyPoints, Ref<Animation> anim);

  void CustomUpdate();       // once per frame
  void CustomFixedUpdate();  // once per physics step

  // Horizontal speed, negative while the engine pushes astern.
  float SpeedKnot() const;
  float SpeedKilometerPerHour() const;
  float SpeedMilesPerHour() const;

  bool Damage(float damage) override;
  void Kill() override;
  void Restore() override {}

 private:
  void Movement(float step);
  void Buoyancy(float step);
  void PointForce(float waterHeight, Vec3 point, float gF, float g);
  void PreventFlip(float step);
  float Speed(float factor) const;
  // World position of buoyancy point i (present), through its place in the hull's frame.
  Vec3 PointPosition(std::size_t i, const Transform& point);

  std::vector<PointInFrame> pointsInHull_;  // one per buoyancy point
  std::vector<Vec3> pointPositions_;        // the frame's query, kept for its buffer
};

}  // namespace bm
