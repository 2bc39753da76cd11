#pragma once
// A rigid body on its object: the object's colliders and those of its descendants
// without a body of their own are its shape. It is simulated by Bullet, one step of
// the engine's fixed step (0.02 s) at a time.
//
// In each step the velocities are first damped, v *= 1 / (1 + drag dt) and
// w *= 1 / (1 + angularDrag dt), then the forces and torques added since the last
// step act over dt (ForceMode::Force, ForceMode::Acceleration) together with
// gravity, then the body moves; the angular velocity changes by torques and contacts
// alone (no gyroscopic term). Impulse and VelocityChange act at once. Forces added
// during FixedUpdate act in that step only; forces added between steps act in the
// next one.
//
// Writing the object's transform teleports a dynamic body (its velocity is kept)
// and moves a kinematic one without giving it a speed; MovePosition / MoveRotation
// move a kinematic body over the next step, so it pushes what it meets. A kinematic
// body ignores forces and velocity writes. A disabled Rigidbody, or one on an
// inactive object, leaves the world and comes back when enabled again; its colliders
// stand as static ones meanwhile.
//
// Bodies never sleep: ships afloat must simulate every step. WakeUp is kept for the
// callers that ask for it and IsSleeping is always false.
//
// The authored fields are read from the template; the body takes them when it enters
// the world (when it is enabled), and after that only through the setters, which take
// effect at once.
//
// The calls a hull makes several times a step (the velocities read and written,
// forces and accelerations, at a point too, and torques) are inline: they work on the Bullet
// body's own numbers while its pose is its transform's and its shape is up to date,
// and go through the physics world otherwise.
#include "platform/core/FieldRange.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"

namespace bm {

enum class ForceMode {
  Force,           // N, over the step: dv = F / mass * dt
  Acceleration,    // m/s^2, over the step, whatever the mass: dv = a * dt
  Impulse,         // N s, at once: dv = J / mass
  VelocityChange,  // m/s, at once, whatever the mass
};

struct BodyEntry;
class PhysicsScene;

class Rigidbody : public Component {
  BM_COMPONENT(Rigidbody)
 public:
  template <class V>
  void VisitFields(V& v) {
    v("mass", mass_, Range{0.001, 1e9});  // kg
    v("drag", drag_, Range{0, 1000});     // 1/s, linear damping as above
    v("angularDrag", angularDrag_, Range{0, 1000});
    v("useGravity", useGravity_);
    v("isKinematic", isKinematic_);
    v("centerOfMass", centerOfMass_, Range{-10000, 10000});  // object's axes, metres; used when not automatic
    v("automaticCenterOfMass", automaticCenterOfMass_);      // from the solid colliders' volumes
    v("inertiaTensor", inertiaTensor_, Range{1e-6, 1e13});   // diagonal in the object's axes, kg m^2
    v("automaticInertia", automaticInertia_);  // from the solid colliders (a unit cube's when there are none)
  }

  float mass() const { return mass_; }
  float drag() const { return drag_; }
  float angularDrag() const { return angularDrag_; }
  bool useGravity() const { return useGravity_; }
  bool isKinematic() const { return isKinematic_; }

  Vec3 velocity() const {  // of the centre of mass, m/s
    return live_.velocity ? Read(live_.velocity) : velocity_;
  }
  void SetVelocity(Vec3 v) {
    if (Steady()) Write(live_.velocity, v);
    else SetVelocityThroughWorld(v);
  }
  Vec3 angularVelocity() const {  // rad/s, world axes
    return live_.angularVelocity ? Read(live_.angularVelocity) : angularVelocity_;
  }
  void SetAngularVelocity(Vec3 w) {
    if (Steady()) Write(live_.angularVelocity, w);
    else SetAngularVelocityThroughWorld(w);
  }

  // A mass that is not a positive number is reported and replaced by a tiny one.
  // The world's gravity (whether or not this body uses it), m/s^2; read from the
  // world the body is in without looking the world up.
  Vec3 worldGravity() const { return live_.worldGravity ? *live_.worldGravity : WorldGravityLookedUp(); }

  void SetMass(float m);
  void SetKinematic(bool k);
  void SetUseGravity(bool g);
  void SetDrag(float d);
  void SetAngularDrag(float d);
  // Fixes the centre of mass (object's axes) and stops computing it.
  void SetCenterOfMass(Vec3 local);
  Vec3 worldCenterOfMass() const;
  // Fixes the inertia (diagonal in the object's axes) and stops computing it.
  void SetInertiaTensor(Vec3 localDiagonal);

  void AddForce(Vec3 f, ForceMode mode = ForceMode::Force) {
    if (Steady() && mode <= ForceMode::Acceleration)
      Add(live_.force, mode == ForceMode::Force ? f : f * live_.mass);
    else
      AddForceThroughWorld(f, mode);
  }
  void AddRelativeForce(Vec3 localF, ForceMode mode = ForceMode::Force);
  // Also turns the body by (worldPoint - worldCenterOfMass) x f with the same mode;
  // Acceleration and VelocityChange act as a force or impulse of f * mass there.
  void AddForceAtPosition(const Vec3& f, const Vec3& worldPoint, ForceMode mode = ForceMode::Force) {
    if (Steady() && mode <= ForceMode::Acceleration)
      AddForceAt(mode == ForceMode::Force ? f : f * live_.mass, worldPoint);
    else
      AddForceAtPositionThroughWorld(f, worldPoint, mode);
  }
  // Torque about world axes. Acceleration and VelocityChange are angular (rad/s^2,
  // rad/s) and ignore the inertia.
  void AddTorque(Vec3 t, ForceMode mode = ForceMode::Force) {
    if (Steady() && mode == ForceMode::Force)
      Add(live_.torque, t);
    else
      AddTorqueThroughWorld(t, mode);
  }
  void AddRelativeTorque(Vec3 localT, ForceMode mode = ForceMode::Force);  // local axes
  Vec3 GetPointVelocity(const Vec3& worldPoint) const {
    if (!Steady()) return PointVelocityThroughWorld(worldPoint);
    // Bullet's getVelocityInLocalPoint.
    return Read(live_.velocity) + Cross(Read(live_.angularVelocity), worldPoint - Read(live_.center));
  }

  void WakeUp() {}
  bool IsSleeping() const { return false; }

  void MovePosition(Vec3 p);
  void MoveRotation(Quat q);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsScene;
  BodyEntry* Prepared() const;  // the entry with its shape and mass up to date, or null
  Vec3 ToWorldTorque(Vec3 angularAcceleration) const;
  void SetVelocityThroughWorld(Vec3 v);
  void SetAngularVelocityThroughWorld(Vec3 w);
  void AddForceThroughWorld(Vec3 f, ForceMode mode);
  void AddForceAtPositionThroughWorld(const Vec3& f, const Vec3& worldPoint, ForceMode mode);
  void AddTorqueThroughWorld(Vec3 t, ForceMode mode);
  Vec3 PointVelocityThroughWorld(const Vec3& worldPoint) const;
  static Vec3 WorldGravityLookedUp();

  // Where the Bullet body keeps what the inline calls read and write (its vectors are
  // four floats each), set by the physics world while the body is in it.
  struct Live {
    float* velocity = nullptr;
    float* angularVelocity = nullptr;
    float* force = nullptr;   // summed since the last step
    float* torque = nullptr;  // likewise
    const float* center = nullptr;  // world centre of mass
    const Vec3* worldGravity = nullptr;
    float mass = 1;
    // Set while the Bullet body stands where its transform does, is dynamic and has
    // no parent whose moves would not show in `steadyAt`.
    const Transform* steadyTransform = nullptr;
    unsigned steadyAt = 0;              // that transform's change count then
    const bool* shapeDirty = nullptr;   // colliders to fold in first
    const bool* ownersDirty = nullptr;  // likewise, for every body
  };
  bool Steady() const {
    return live_.steadyTransform && live_.steadyTransform->changeCount() == live_.steadyAt && !*live_.shapeDirty &&
           !*live_.ownersDirty;
  }
  static Vec3 Read(const float* v) { return {v[0], v[1], v[2]}; }
  // As btVector3's constructor leaves it: the fourth float 0.
  static void Write(float* v, const Vec3& value) {
    v[0] = value.x;
    v[1] = value.y;
    v[2] = value.z;
    v[3] = 0;
  }
  static void Add(float* v, const Vec3& d) {
    v[0] += d.x;
    v[1] += d.y;
    v[2] += d.z;
  }
  // In Bullet's order of operations (btVector3::cross), so that both paths agree to the bit.
  static Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  // btRigidBody::applyForce.
  void AddForceAt(const Vec3& f, const Vec3& worldPoint) {
    Add(live_.force, f);
    Add(live_.torque, Cross(worldPoint - Read(live_.center), f));
  }
  Live live_;

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  Vec3 centerOfMass_{0};
  bool automaticCenterOfMass_ = true;
  Vec3 inertiaTensor_{1};
  bool automaticInertia_ = true;

  BodyEntry* entry_ = nullptr;     // while in the world
  PhysicsScene* scene_ = nullptr;  // the world's records it is in
  // Kept while out of the world.
  Vec3 velocity_{0}, angularVelocity_{0};
};

}  // namespace bm
