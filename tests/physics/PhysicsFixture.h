#pragma once
// A running engine with helpers to build bodies and boxes and to step physics.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace bm::test {

constexpr float kDt = Engine::kFixedDeltaTime;

inline void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// Runs a function in FixedUpdate, before each physics step.
class FixedHook : public Component {
  BM_COMPONENT(FixedHook)
 public:
  std::function<void()> onFixedUpdate;
  void FixedUpdate() override {
    if (onFixedUpdate) onFixedUpdate();
  }
};

struct ContactEvent {
  int step;
  std::string receiver, kind, other;
};

struct PhysicsFixture : ::testing::Test {
  // What the components record lives longer than the engine: its teardown still
  // reports the exits of colliders it destroys.
  std::vector<ContactEvent> events;
  Engine engine;
  int step = 0;  // number of the step being taken or last taken

  // One frame of one fixed step each.
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) {
      ++step;
      engine.Frame(kDt);
    }
  }

  static BoxCollider* AddBox(GameObject* go, Vec3 size = Vec3(1), Vec3 center = Vec3(0), bool trigger = false) {
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetCenter(center);
    box->SetTrigger(trigger);
    return box;
  }
  GameObject* StaticBox(const char* name, Vec3 position, Vec3 size = Vec3(1), bool trigger = false) {
    GameObject* go = CreateGameObject(name);
    go->transform().SetPosition(position);
    AddBox(go, size, Vec3(0), trigger);
    return go;
  }
  // A body with one box collider; gravity off unless asked for.
  Rigidbody* Body(const char* name, Vec3 position, float mass = 1, Vec3 size = Vec3(1), bool gravity = false) {
    GameObject* go = CreateGameObject(name);
    go->transform().SetPosition(position);
    AddBox(go, size);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(mass);
    rb->SetUseGravity(gravity);
    rb->SetDrag(0);
    rb->SetAngularDrag(0);
    return rb;
  }
  FixedHook* OnFixedUpdate(std::function<void()> f) {
    auto* hook = CreateGameObject("hook")->AddComponent<FixedHook>();
    hook->onFixedUpdate = std::move(f);
    return hook;
  }
};

}  // namespace bm::test
