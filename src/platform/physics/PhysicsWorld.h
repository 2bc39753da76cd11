#pragma once
// The engine's physics system, on Bullet. Created on first use
// (Engine::System<PhysicsWorld>()), it steps once per engine fixed step, after
// every component's FixedUpdate. One step, in order:
//   1. bring in what the scene changed: added, removed and moved bodies and
//      colliders, authored fields written directly, kinematic moves;
//   2. one Bullet step of exactly dt (the forces added since the last step act in it);
//   3. write the moved bodies back into their transforms;
//   4. read the overlaps and contacts: trigger enter / stay / exit, first contacts;
//   5. hand the reports to the components, after the step, so nothing is added to
//      or removed from the world while Bullet steps.
//
// Reports go to every enabled component on the collider's object and, when the
// collider is part of a body on another object, on the body's object; both sides of
// a pair hear of it. A trigger reports every collider overlapping it (static ones
// too; two static triggers do not report each other) on enter, every step while
// inside, and on exit, also when the other collider is disabled, deactivated or
// destroyed. The reports of a step describe the overlaps at its start, once the
// transform writes before it were applied. When a collider leaves the world, the
// colliders it overlapped hear of it at once, while it can still be read; its own
// object hears of it before the next step or the end of the frame, unless it is
// destroyed (a destroyed object gets no more reports). Nothing is reported while a
// scene is unloaded.
#include <cstdint>
#include <memory>

#include "platform/core/EngineSystem.h"
#include "platform/physics/Physics.h"

namespace bm {

class Collider;
class Rigidbody;
class PhysicsScene;
class ContactReporter;

class PhysicsWorld : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  void FixedStep(float dt) override;
  void Render() override;  // before deferred destruction: the last safe point of a frame
  void SceneChanging() override;
  void EndFrame() override;

  Vec3 gravity() const;
  void SetGravity(Vec3 g);

  bool Raycast(Vec3 origin, Vec3 direction, Physics::RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
               bool hitTriggers, const GameObject* ignore = nullptr) const;

  // Called by the components.
  void Add(Rigidbody& rb);
  void Remove(Rigidbody& rb);
  void Add(Collider& c);
  void Remove(Collider& c);
  void Destroyed(Collider& c);
  PhysicsScene& scene() { return *scene_; }

 private:
  std::unique_ptr<PhysicsScene> scene_;
  std::unique_ptr<ContactReporter> reporter_;
  bool unloading_ = false;
};

}  // namespace bm
