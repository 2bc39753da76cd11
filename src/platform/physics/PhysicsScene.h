#pragma once
// The Bullet world and the records of the scene's bodies and colliders in it
// (internal to the physics module). It brings the scene's changes into Bullet before
// a step and writes the moved bodies back into their transforms after it; it is never
// called while Bullet steps.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsEntries.h"
#include "platform/physics/Rigidbody.h"

namespace bm {

class PhysicsScene {
 public:
  PhysicsScene();
  ~PhysicsScene();
  PhysicsScene(const PhysicsScene&) = delete;
  PhysicsScene& operator=(const PhysicsScene&) = delete;

  btDiscreteDynamicsWorld& world() { return *world_; }

  void Add(Rigidbody& rb);
  void Remove(Rigidbody& rb);
  void Add(Collider& c);
  // Takes the collider out; returns its id (0 when it was not in).
  std::uint64_t Remove(Collider& c);

  // Rebuilds the body's shape and mass when its colliders changed, so a force added
  // right after a change sees it. Called for every force: the check is inline, the
  // work is not.
  void Prepare(BodyEntry& b) {
    if (ownersDirty_ || b.shapeDirty) Refresh(b);
  }

  // The Rigidbody's setters, once it is in the world: its fields are the truth.
  void MassChanged(BodyEntry& b);
  void ColliderChanged(ColliderEntry& c);  // a collider's setters  // mass, centre of mass or inertia
  void KinematicChanged(BodyEntry& b);
  void ApplyGravity(BodyEntry& b);
  void ApplyDamping(BodyEntry& b);
  static constexpr float kMinMass = 1e-7f;

  // Before a step: brings in what the scene changed and notes the bodies' start state.
  void Sync();
  // After a step: moved bodies into their transforms (which moves no scenery).
  void WriteBack();

  Vec3 gravity() const { return gravity_; }
  void SetGravity(Vec3 g);

  ColliderEntry* Find(std::uint64_t colliderId) const {
    auto it = byId_.find(colliderId);
    return it == byId_.end() ? nullptr : it->second;
  }
  const std::vector<std::unique_ptr<ColliderEntry>>& colliders() const { return colliders_; }
  const std::vector<std::unique_ptr<BodyEntry>>& bodies() const { return bodies_; }
  btBroadphaseInterface& broadphase() const { return *broadphase_; }
  // Whether the scenery's bounds in the broadphase may be out of date: a body came or
  // went, a collider came in or was changed, or a transform carrying a static collider
  // was written since they were last brought up to date.
  bool ownersDirty() const { return ownersDirty_; }
  // Whether a collider below a body (or an object between them) was written since the
  // colliders were last brought up to date: a body's shape in Bullet may be out of date.
  bool bodyPartsMayHaveMoved() const { return bodyPartsCheckedAt_ != Transform::bodyPartChangeCount(); }
  bool sceneryMayHaveMoved() const {
    return ownersDirty_ || collidersChanged_ || sceneryCheckedAt_ != Transform::sceneryChangeCount();
  }

  // Bumped whenever a collider's own Bullet object is made, placed or taken out: the
  // static ones stand as they did while this holds.
  std::uint64_t ownObjectsVersion() const { return ownObjectsVersion_; }

  // Where a body's object stands for a pose of its centre-of-mass frame.
  static void ObjectPose(const BodyEntry& b, const btTransform& com, Vec3& position, Quat& rotation);

 private:
  void Refresh(BodyEntry& b);
  // Keeps numbers that are not numbers (a NaN written by a caller) out of Bullet.
  void KeepFinite(BodyEntry& b);
  void ResolveColliders();
  void Resolve(ColliderEntry& c);
  void Rebuild(BodyEntry& b);
  void Teleport(BodyEntry& b);
  // Hands the Rigidbody's inline calls the Bullet body's numbers (or takes them back
  // when it left), once the body stands where its transform does.
  void Expose(BodyEntry& b);
  void PlaceOwnObject(ColliderEntry& c, const btTransform& pose);
  void AddToBullet(BodyEntry& b);
  void RemoveFromBullet(BodyEntry& b);
  void DropOwnObject(ColliderEntry& c);
  BodyEntry* FindOwner(const Collider& c) const;

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;

  std::vector<std::unique_ptr<BodyEntry>> bodies_;         // in order of entering
  std::vector<std::unique_ptr<ColliderEntry>> colliders_;  // in order of entering
  std::unordered_map<std::uint64_t, ColliderEntry*> byId_;
  bool ownersDirty_ = false;  // a body came or went: every collider looks for its owner again
  Vec3 gravity_{0, -9.81f, 0};
  std::uint64_t nextColliderId_ = 1;
  unsigned long long sceneryCheckedAt_ = 0;   // Transform::sceneryChangeCount() then
  unsigned long long bodyPartsCheckedAt_ = 0;  // Transform::bodyPartChangeCount() then
  bool collidersChanged_ = false;              // added or set since then
  std::uint64_t ownObjectsVersion_ = 0;
};

// Broadphase groups: triggers meet everything, static colliders too.
constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;

}  // namespace bm
