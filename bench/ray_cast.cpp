// Cost of one ray cast against the world, with 100 and with 10,000 static colliders
// (quays and buoys on a grid, as far from the ray as the world puts most of its
// scenery), in the same run: the broadphase keeps the cost from growing with the
// colliders far from the ray. Eleven floating hulls are in the world too.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "PhysicsScene.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

using namespace bm;

namespace {

// A world of `statics` boxes on a grid 50 m apart, and eleven hulls.
struct RayWorld {
  Engine engine;
  explicit RayWorld(int statics) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(statics))));
    for (int i = 0; i < statics; ++i)
      bench::AddQuay(Vec3((i % side) * 50.0f + 1000, 2, (i / side) * 50.0f + 1000), Vec3(20, 6, 8));
    for (int i = 0; i < 11; ++i)
      bench::AddHull(Vec3(i * 100.0f, 0, 0), Identity(), Vec3(12, 6, 60))->SetUseGravity(false);
    engine.System<PhysicsWorld>().FixedStep(Engine::kFixedDeltaTime);
  }
  // A traffic ship's forward ray in open water off the grid's corner, 200 m long;
  // it meets the corner quay.
  [[gnu::noinline]] bool Cast() {
    // Through this world's own physics (Physics::Raycast asks the current engine's).
    Physics::RaycastHit hit;
    return engine.System<PhysicsWorld>().Raycast(Vec3(990, 5, 800), Vec3(0, 0, 1), hit, 250, ~(1u << 9), false);
  }
};

void RayCast(benchmark::State& state) {
  RayWorld world(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(world.Cast());
}
BENCHMARK(RayCast)->Arg(100)->Arg(10000);

double NanosecondsPerCast(RayWorld& world, int casts) {
  int hits = 0;
  const double ns = bench::TimePerCall<std::nano>(casts, [&] { hits += world.Cast(); });
  benchmark::DoNotOptimize(hits);
  return ns;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  // Both worlds in turns of 10,000 casts, so a change in the machine's load falls on
  // both alike; the median turn of each.
  std::vector<double> few, many;
  {
    RayWorld small(100);
    RayWorld large(10000);
    const bool hitSmall = small.Cast(), hitLarge = large.Cast();
    for (int turn = 0; turn < 21; ++turn) {
      few.push_back(NanosecondsPerCast(small, 10000));
      many.push_back(NanosecondsPerCast(large, 10000));
    }
    std::printf("one 250 m ray cast (hits the nearest quay: %s / %s):\n", hitSmall ? "yes" : "no",
                hitLarge ? "yes" : "no");
  }
  const double a = bench::Median(few), b = bench::Median(many);
  std::printf("  with    100 static colliders  %7.1f ns\n", a);
  std::printf("  with 10,000 static colliders  %7.1f ns   ratio %.2fx (target under 3x)\n", b, b / a);
  return 0;
}
