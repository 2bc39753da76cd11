// Cost of one physics step of a harbour scene through the engine's physics (eleven
// floating hulls, each held up by five point forces, and 100 static boxes), beside
// the same scene built directly in Bullet, in the same run.
//
// Figures on the development machine (g++ 12, Bullet 3.24, -O2, a heavily loaded
// machine), medians of turns of 100 steps: engine 3.9-5.6 us against bare Bullet set
// up as the engine sets it up 3.2-4.7 us, 1.20-1.23x like for like (1.65-1.84x before
// the force calls went inline and the step stopped looking at every collider). The
// engine's Bullet step is the cheaper one (resting static colliders keep their bounds,
// no gyroscopic term). Its own share: the hulls' point forces work on the Bullet body's
// numbers inline, as bare Bullet's do, but read the buoyancy points through Transform
// (a quaternion where Bullet has a matrix); the step writes the hulls back into their
// transforms and checks each body's numbers; the colliders are looked at only when
// one came, went, was set or was moved.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "PhysicsScene.h"
#include "platform/physics/PhysicsWorld.h"

using namespace bm;

namespace {

// --- the scene, shared by both builds ---------------------------------------------

constexpr int kHulls = 11;
constexpr int kStatics = 100;
constexpr float kDt = Engine::kFixedDeltaTime;
const Vec3 kHullSize(12, 6, 60);  // beam, depth, length
constexpr float kHullMass = 2.0e6f;
constexpr float kGravity = 9.81f;
// Five buoyancy points under the hull (object space): the four corners and the middle.
const Vec3 kPoints[5] = {{-5, -3, -25}, {5, -3, -25}, {-5, -3, 25}, {5, -3, 25}, {0, -3, 0}};
// Spring per point so that the hull floats 2 m deep, and damping of the heave.
constexpr float kStiffness = kHullMass * kGravity / (5 * 2.0f);
constexpr float kDamping = 0.1f * kHullMass;

Vec3 HullStart(int i) { return {i * 100.0f, -1.0f - 0.1f * i, 0}; }
Quat HullTilt(int i) { return Euler(1.0f + 0.2f * i, 10.0f * i, -2.0f); }
// Quays and buoys on a 10 x 10 grid beside the fleet; no hull touches them.
Vec3 StaticPosition(int i) { return {(i % 10) * 60.0f - 100, 2, 150.0f + (i / 10) * 40.0f}; }
const Vec3 kStaticSize(20, 6, 8);

// Upward force at a point of `depth` below the surface moving up at `upSpeed`.
float Buoyancy(float depth, float upSpeed) { return depth > 0 ? kStiffness * depth - kDamping * upSpeed : 0; }

// --- through the engine -------------------------------------------------------------

struct BridgeScene {
  Engine engine;
  std::vector<Rigidbody*> hulls;
  PhysicsWorld* world = nullptr;

  BridgeScene() {
    for (int i = 0; i < kHulls; ++i) {
      Rigidbody* rb = bench::AddHull(HullStart(i), HullTilt(i), kHullSize);
      rb->SetMass(kHullMass);
      rb->SetAngularDrag(0);
      hulls.push_back(rb);
    }
    for (int i = 0; i < kStatics; ++i) bench::AddQuay(StaticPosition(i), kStaticSize);
    world = &engine.System<PhysicsWorld>();
  }

  // What the hulls' FixedUpdate does, then the step (out of line, so that profiles
  // show it).
  [[gnu::noinline]] void Step() {
    for (Rigidbody* rb : hulls) {
      const Transform& t = rb->transform();
      for (const Vec3& local : kPoints) {
        const Vec3 p = t.TransformPoint(local);
        const float f = Buoyancy(-p.y, rb->GetPointVelocity(p).y);
        if (f != 0) rb->AddForceAtPosition(Vec3(0, f, 0), p);
      }
    }
    world->FixedStep(kDt);
  }
  float Height(int i) const { return hulls[i]->transform().position().y; }
};

// --- directly in Bullet ---------------------------------------------------------------

struct BareScene {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btBoxShape hullShape{btVector3(kHullSize.x / 2, kHullSize.y / 2, kHullSize.z / 2)};
  btBoxShape staticShape{btVector3(kStaticSize.x / 2, kStaticSize.y / 2, kStaticSize.z / 2)};
  std::vector<std::unique_ptr<btRigidBody>> hulls, statics;

  static btTransform Pose(Vec3 p, Quat q) {
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
  }

  // Bullet's defaults, or set up as the engine sets Bullet up: bounds updated only
  // for what moves, no gyroscopic term.
  explicit BareScene(bool likeTheEngine = false) {
    world.setForceUpdateAllAabbs(!likeTheEngine);
    world.setGravity(btVector3(0, -kGravity, 0));
    btVector3 inertia;
    hullShape.calculateLocalInertia(kHullMass, inertia);
    for (int i = 0; i < kHulls; ++i) {
      btRigidBody::btRigidBodyConstructionInfo info(kHullMass, nullptr, &hullShape, inertia);
      info.m_startWorldTransform = Pose(HullStart(i), HullTilt(i));
      hulls.push_back(std::make_unique<btRigidBody>(info));
      hulls.back()->setActivationState(DISABLE_DEACTIVATION);
      if (likeTheEngine) hulls.back()->setFlags(hulls.back()->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
      world.addRigidBody(hulls.back().get());
    }
    for (int i = 0; i < kStatics; ++i) {
      btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &staticShape);
      info.m_startWorldTransform = Pose(StaticPosition(i), Identity());
      statics.push_back(std::make_unique<btRigidBody>(info));
      world.addRigidBody(statics.back().get());
    }
  }
  ~BareScene() {
    for (auto& b : hulls) world.removeRigidBody(b.get());
    for (auto& b : statics) world.removeRigidBody(b.get());
  }

  [[gnu::noinline]] void Step() {
    for (auto& body : hulls) {
      const btTransform& t = body->getWorldTransform();
      for (const Vec3& local : kPoints) {
        const btVector3 p = t * btVector3(local.x, local.y, local.z);
        const btVector3 r = p - t.getOrigin();
        const float f = Buoyancy(-p.y(), body->getVelocityInLocalPoint(r).y());
        if (f != 0) body->applyForce(btVector3(0, f, 0), r);
      }
    }
    world.stepSimulation(kDt, 0);
  }
  float Height(int i) const { return hulls[i]->getWorldTransform().getOrigin().y(); }
};

void BridgeStep(benchmark::State& state) {
  BridgeScene scene;
  for (auto _ : state) scene.Step();
}
BENCHMARK(BridgeStep);

void BareBulletStep(benchmark::State& state) {
  BareScene scene;
  for (auto _ : state) scene.Step();
}
BENCHMARK(BareBulletStep);

void BareBulletStepSetUpLikeTheEngine(benchmark::State& state) {
  BareScene scene(true);
  for (auto _ : state) scene.Step();
}
BENCHMARK(BareBulletStepSetUpLikeTheEngine);

// Microseconds per step of `steps` steps.
template <class Scene>
double TimeSteps(Scene& scene, int steps) {
  return bench::TimePerCall<std::micro>(steps, [&] { scene.Step(); });
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  // The ratio: the three scenes stepped in turns of 100 steps (half a millisecond or
  // so), so a change in the machine's load falls on all of them alike and most turns
  // run without being put off the processor; the median turn of each.
  constexpr int kTurns = 301, kStepsPerTurn = 100;
  BridgeScene bridge;
  BareScene bare, bareAlike(true);
  std::vector<double> tBridge, tBare, tBareAlike;
  for (int turn = 0; turn < kTurns; ++turn) {
    tBridge.push_back(TimeSteps(bridge, kStepsPerTurn));
    tBare.push_back(TimeSteps(bare, kStepsPerTurn));
    tBareAlike.push_back(TimeSteps(bareAlike, kStepsPerTurn));
  }
  // The same scene: after these steps of bobbing the hulls stand alike.
  float apart = 0, apartAlike = 0;
  for (int i = 0; i < kHulls; ++i) {
    apart = std::max(apart, std::abs(bridge.Height(i) - bare.Height(i)));
    apartAlike = std::max(apartAlike, std::abs(bridge.Height(i) - bareAlike.Height(i)));
  }
  std::printf(
      "hull heights after %d steps, engine against bare Bullet: largest difference %.4f m (set up alike %.4f m)\n",
      kTurns * kStepsPerTurn, apart, apartAlike);
  const double b = bench::Median(tBridge), d = bench::Median(tBare), m = bench::Median(tBareAlike);
  std::printf("one step of %d floating hulls (5 point forces each) and %d static boxes:\n", kHulls, kStatics);
  std::printf("  engine                               %5.2f us\n", b);
  std::printf("  bare Bullet with its defaults        %5.2f us   engine / this %.2fx\n", d, b / d);
  std::printf("  bare Bullet set up like the engine   %5.2f us   engine / this %.2fx (like for like)\n", m, b / m);
  std::printf("  target: the engine at most 1.3x the bare Bullet step\n");
  std::printf("  the engine's own share               %5.2f us\n", b - m);
  return 0;
}
