/*
 * Moves one hull by applying forces and small corrections to its rigid body. The per-frame half
 * looks up the water height under each buoyancy point and ramps the engine power; the physics half
 * reads both, applying engine and helm first, then buoyancy and drag, then the righting and
 * anchoring rule. Several physics steps may therefore use the same water heights.
 */
#include "vessel/Ship.h"

#include <cmath>

#include "ocean/OceanManagerNew.h"
#include "platform/core/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "vessel/ShipRules.h"

namespace bm {

namespace {

float HorizontalSpeed(Vec3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }

// Normalised linear blend along the shorter arc.
Quat Nlerp(Quat a, Quat b, float t) {
  // A quaternion and its negative are the same rotation, so flipping the sign makes the blend take
  // the short way round.
  if (glm::dot(a, b) < 0) b = -b;
  const Quat q(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
  return glm::normalize(q);
}

}  // namespace

Ship::Ship(Rigidbody* body, float mass, float maxSpeed, Ref<Transform> centerOfMassIn, bool specialIn,
           float buoyancyPointsOffsetIn, float buoyancyOffsetYIn, float angularVelocityIn,
           std::vector<Ref<Transform>> backParticlesIn, Ref<Transform> centerParticleIn,
           AnimationCurve buoyancyCurveIn, std::vector<Ref<Transform>> refBuoyancyPointsIn, Ref<Animation> animIn)
    : anim(animIn),
      rb(body),
      special(specialIn),
      buoyancyOffsetY(buoyancyOffsetYIn),
      refBuoyancyPoints(std::move(refBuoyancyPointsIn)),
      buoyancyCurve(std::move(buoyancyCurveIn)),
      centerOfMass(centerOfMassIn),
      buoyancyPointsOffset(buoyancyPointsOffsetIn),
      angularVelocity(angularVelocityIn),
      backParticles(std::move(backParticlesIn)),
      centerParticle(centerParticleIn) {
  // Gives physics steps that come before the first frame update a water height of 0 for each
  // point.
  buoyancyPoints.assign(refBuoyancyPoints.size(), Vec3(0));
  maxEnginePower = ShipRules::MaxEnginePower(maxSpeed, mass);
  minEnginePower = ShipRules::MinEnginePower(maxEnginePower);
  life = 100;
  if (body) {
    body->SetMass(mass);
    myTransform = &body->transform();
    body->WakeUp();
  }
}

Vec3 Ship::PointPosition(std::size_t i, const Transform& point) {
  const Rigidbody* body = rb.get();
  if (!body) return point.position();
  // The stored places in the hull are resized only when the number of points changes, so
  // PointPosition can keep using them between calls.
  if (pointsInHull_.size() != refBuoyancyPoints.size()) pointsInHull_.resize(refBuoyancyPoints.size());
  return pointsInHull_[i].Position(point, body->transform());
}

void Ship::CustomUpdate() {
  // Without an ocean the last heights simply stay in force.
  if (OceanManagerNew* ocean = OceanManagerNew::instance.get()) {
    const std::size_t n = refBuoyancyPoints.size();
    buoyancyPoints.resize(n);
    pointPositions_.resize(n);
    // An absent point asks for the water under the origin.
    for (std::size_t i = 0; i < n; ++i)
      pointPositions_[i] = refBuoyancyPoints[i] ? PointPosition(i, *refBuoyancyPoints[i]) : Vec3(0);
    ocean->GetHeight2(pointPositions_, buoyancyPoints);
  }

  const float dt = Time::deltaTime();
  const float target = ShipRules::EngineTarget(thrust, anchored, minEnginePower, maxEnginePower);
  // Power changes by a bounded amount, 2,000 N in a 0.02 s frame at the default rate, so going
  // from ahead to astern passes gradually through zero.
  enginePower = MoveTowards(enginePower, target, changeEnginePowerLerp * dt);

  Rigidbody* body = rb.get();
  if (fastStopShip && body && thrust == Thrust::OFF && HorizontalSpeed(body->velocity()) != 0) {
    // Keeps 96 % of the velocity in a 0.02 s frame. The fmin stops frames longer than 0.5 s from
    // reversing the motion.
    body->SetVelocity(body->velocity() * (1 - std::fmin(1.0f, 2 * dt)));
    body->SetAngularVelocity(Vec3(0));
  }
}

void Ship::CustomFixedUpdate() {
  if (!rb) return;
  const float step = Time::fixedDeltaTime();
  Movement(step);
  Buoyancy(step);
  PreventFlip(step);
}

void Ship::Movement(float step) {
  Rigidbody& body = *rb;
  if (enginePower != 0) body.AddForce(body.transform().forward() * enginePower);

  // The speed factor is brought up to date first because HelmTorque takes it on the line after
  // next.
  rotateTorqueDirLerp = ShipRules::TorqueLerpStep(rotateTorqueDirLerp, HorizontalSpeed(body.velocity()), step);
  Vec3 w = body.angularVelocity();
  const float torque = ShipRules::HelmTorque(sideDir, w.y, rotateTorqueDirLerp, special);
  // The cap applies to the rate already reached; the torque computed from the uncapped rate is
  // added afterwards.
  w.y = Clamp(w.y, -ShipRules::kMaxYawRate, ShipRules::kMaxYawRate);
  body.SetAngularVelocity(w);
  body.AddTorque(body.transform().up() * torque);
}

void Ship::Buoyancy(float step) {
  Rigidbody& body = *rb;
  const float g = body.worldGravity().y;
  const std::size_t n = refBuoyancyPoints.size();
  if (n > 0) {
    // Each point carries an equal share of gravity: -9.81 over five points is -1.962.
    const float gF = g / static_cast<float>(n);
    for (std::size_t i = 0; i < n; ++i) {
      const Transform* point = refBuoyancyPoints[i].get();
      if (!point) continue;
      const float h = i < buoyancyPoints.size() ? buoyancyPoints[i].y : 0.0f;
      PointForce(h, PointPosition(i, *point), gF, g);
    }
  }
  const Vec3 v = body.velocity();
  // Applied as an acceleration, so mass plays no part: 10 m/s ahead is slowed by 4.95 m/s².
  // Vertical motion is left to the cap in PointForce.
  body.AddForce(Vec3(-0.5f * v.x * waterDrag, 0, -0.5f * v.z * waterDrag), ForceMode::Acceleration);
  const Vec3 w = body.angularVelocity();
  // VelocityChange acts at once, hence the explicit factor of the step. Yaw is left out, as the
  // helm governs it.
  body.AddTorque(Vec3(-0.5f * w.x * waterAngularDrag * step, 0, -0.5f * w.z * waterAngularDrag * step),
                 ForceMode::VelocityChange);
}

void Ship::PointForce(float waterHeight, Vec3 point, float gF, float g) {
  Rigidbody& body = *rb;
  Vec3 v = body.velocity();
  // The cap uses the depth factor of the point handled before this one, or of the last point of
  // the previous step, because distMultiplier is renewed only below. The order of the points
  // therefore matters.
  v.y = ShipRules::CapVerticalSpeed(v.y, g, buoyancyCurve.Evaluate(distMultiplier / 5));
  body.SetVelocity(v);
  distMultiplier = ShipRules::DepthFactor(buoyancyOffsetY, waterHeight, point.y);
  // gF is negative, so this pushes up and the next line pulls down. They cancel at a depth factor
  // of 1; at 1.5 with gF -1.962 the net is 0.981 upwards.
  body.AddForceAtPosition(Axis::kUp * (-distMultiplier * gF), point, ForceMode::Acceleration);
  body.AddForceAtPosition(Axis::kUp * gF, point, ForceMode::Acceleration);
}

void Ship::PreventFlip(float step) {
  Rigidbody& body = *rb;
  Transform& t = body.transform();
  // The spot is taken only when the flag changes. Since a ship begins anchored with
  // previousAnchored false, its first physics step records where it stands.
  if (anchored != previousAnchored) {
    previousAnchored = anchored;
    if (anchored) {
      rotY = t.yaw();
      anchoredPos = t.position();
    }
  }
  // Under way the target yaw follows the hull, so the blend below removes pitch and roll without
  // fighting the helm.
  if (!anchored) rotY = t.yaw();

  t.SetRotation(Nlerp(t.rotation(), YawRotation(rotY), Clamp01(step)));

  if (anchored) {
    if (body.isKinematic()) {
      // Moved by its controller: the anchor goes with it.
      rotY = t.yaw();
      anchoredPos = t.position();
    } else {
      const Vec3 p = t.position();
      // Closes 2 % of the horizontal gap in a 0.02 s step, 0.2 m when 10 m off. Height is kept so
      // the hull still rides the waves.
      t.SetPosition(Lerp(p, Vec3(anchoredPos.x, p.y, anchoredPos.z), Clamp01(step)));
    }
  }
}

float Ship::Speed(float factor) const {
  const Rigidbody* body = rb.get();
  return body ? ShipRules::SignedHorizontalSpeed(body->velocity(), enginePower, factor) : 0.0f;
}
float Ship::SpeedKnot() const { return Speed(ShipRules::kKnotsPerMs); }
float Ship::SpeedKilometerPerHour() const { return Speed(ShipRules::kKmhPerMs); }
float Ship::SpeedMilesPerHour() const { return Speed(ShipRules::kMphPerMs); }

bool Ship::Damage(float damage) {
  const float oldLife = life;
  // Only whole points count: 3.9 takes 3 and 0.9 takes nothing.
  life -= std::trunc(damage);
  // Kill runs only on the hit that crosses zero, while later hits still return true.
  if (oldLife > 0 && life <= 0) Kill();
  return life <= 0;
}

void Ship::Kill() {
  Animation* a = anim.get();
  if (!a) return;
  if (AnimationClip* clip = a->GetClip("sink")) {
    clip->speed = 0.1f;
    a->Play("sink");
  }
}

}  // namespace bm
