// Cost of the engine's frame over a scene of 1,000 updating objects, beside a plain
// loop of the same virtual calls; and the cost of resuming 10,000 routines that wait
// on the next frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/Engine.h"

using namespace bm;

namespace {

struct Spinner : Component {
  float angle = 0;
  void Update() override { angle += 0.5f; }
};


constexpr int kObjects = 1000;

void EngineFrame(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < kObjects; ++i) CreateGameObject("spinner")->AddComponent<Spinner>();
  engine.SetTimeScale(0);  // no fixed steps: measure the frame's own bookkeeping
  engine.Frame(1.0 / 30);
  for (auto _ : state) engine.Frame(1.0 / 30);
  state.counters["objects"] = kObjects;
}
BENCHMARK(EngineFrame);

// The same virtual calls on the same components, without the engine's frame.
void PlainLoop(benchmark::State& state) {
  Engine engine;
  std::vector<Component*> items;
  for (int i = 0; i < kObjects; ++i) items.push_back(CreateGameObject("spinner")->AddComponent<Spinner>());
  for (auto _ : state) {
    for (Component* c : items) c->Update();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(PlainLoop);

struct Waiter : Component {
  long resumed = 0;
  Routine Forever() {
    for (;;) {
      ++resumed;
      co_await NextFrame{};
    }
  }
};

void ResumeRoutines(benchmark::State& state) {
  Engine engine;
  auto* w = CreateGameObject("waiter")->AddComponent<Waiter>();
  for (int i = 0; i < 10000; ++i) w->StartRoutine(w->Forever());
  engine.SetTimeScale(0);
  engine.Frame(1.0 / 30);
  for (auto _ : state) engine.Frame(1.0 / 30);
  state.counters["ns_per_routine"] =
      benchmark::Counter(10000.0 * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(ResumeRoutines);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  struct Collect : benchmark::ConsoleReporter {
    double engine = 0, plain = 0;
    void ReportRuns(const std::vector<Run>& runs) override {
      for (const auto& r : runs) {
        if (r.benchmark_name() == "EngineFrame") engine = r.GetAdjustedRealTime();
        if (r.benchmark_name() == "PlainLoop") plain = r.GetAdjustedRealTime();
      }
      ConsoleReporter::ReportRuns(runs);
    }
  } reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (reporter.plain > 0)
    std::printf("frame of %d updating objects / plain loop of the same calls: %.2fx (target at most 2x)\n", kObjects,
                reporter.engine / reporter.plain);
  benchmark::Shutdown();
  return 0;
}
