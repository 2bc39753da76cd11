/*
 * Runs the scene and the contact reporter as one fixed step and passes arriving and leaving
 * components on to them, with unloading_, set from SceneChanging until EndFrame, going along with
 * the reporter calls.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/Collider.h"
#include "platform/physics/ContactReporter.h"
#include "platform/physics/PhysicsScene.h"

namespace bm {

PhysicsWorld::PhysicsWorld()
    : scene_(std::make_unique<PhysicsScene>()), reporter_(std::make_unique<ContactReporter>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::FixedStep(float dt) {
  reporter_->FlushExits(unloading_);
  scene_->Sync();
  // A substep limit of zero makes Bullet take dt as a single step.
  scene_->world().stepSimulation(dt, 0);
  scene_->WriteBack();
  reporter_->Collect(*scene_);
  reporter_->Dispatch(*scene_, unloading_);
}

void PhysicsWorld::Render() { reporter_->FlushExits(unloading_); }

void PhysicsWorld::SceneChanging() { unloading_ = true; }
void PhysicsWorld::EndFrame() { unloading_ = false; }

Vec3 PhysicsWorld::gravity() const { return scene_->gravity(); }
void PhysicsWorld::SetGravity(Vec3 g) { scene_->SetGravity(g); }

void PhysicsWorld::Add(Rigidbody& rb) { scene_->Add(rb); }
void PhysicsWorld::Remove(Rigidbody& rb) { scene_->Remove(rb); }
void PhysicsWorld::Destroyed(Collider& c) {
  Remove(c);
  reporter_->Destroyed(c);
}
void PhysicsWorld::Add(Collider& c) { scene_->Add(c); }
void PhysicsWorld::Remove(Collider& c) {
  // This comes before the scene's Remove, which frees the entry the reporter is given.
  if (ColliderEntry* e = scene_->Find(c.id())) reporter_->Left(*scene_, *e, unloading_);
  scene_->Remove(c);
}

}  // namespace bm
