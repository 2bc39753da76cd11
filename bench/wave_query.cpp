// Cost of the sea's height query as the game asks it every frame: eleven ships,
// five buoyancy points each, one call per ship. Beside it, the bare sine and
// cosine calls the same query needs (3 waves x 55 points), the floor no
// evaluation of the sum by libm can go below. Prints query / floor at the end.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ocean/SeaStates.h"
#include "ocean/WaveSum.h"

namespace {

constexpr int kShips = 11;
constexpr int kPointsPerShip = 5;
constexpr int kPoints = kShips * kPointsPerShip;
constexpr float kFrame = 1.0f / 30;

// The roughest sea of the game, as the weather sets it.
const std::optional<bm::WaveSet>& Sea() {
  static const std::optional<bm::WaveSet> sea = bm::LoadSeaState("STORMY");
  return sea;
}

// Eleven hulls spread over a harbour approach, five points each (bow, four corners).
std::vector<bm::Vec3> BuoyancyPoints() {
  std::vector<bm::Vec3> points;
  for (int s = 0; s < kShips; ++s) {
    const bm::Vec3 centre(-600 + 117.3f * s, 0, 350 - 71.9f * s);
    for (bm::Vec3 offset :
         {bm::Vec3(0, 0, 40), bm::Vec3(-8, 0, 15), bm::Vec3(8, 0, 15), bm::Vec3(-8, 0, -30), bm::Vec3(8, 0, -30)})
      points.push_back(centre + offset);
  }
  return points;
}

void PerPoint(benchmark::State& state) {
  state.counters["ns_per_point"] = benchmark::Counter(double(kPoints) * double(state.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_WaveQueryPerShip(benchmark::State& state) {
  if (!Sea()) return state.SkipWithError("no sea state STORMY");
  const bm::WaveSet& sea = *Sea();
  const std::vector<bm::Vec3> points = BuoyancyPoints();
  std::array<bm::Vec3, kPointsPerShip> out{};
  float t = 100;
  for (auto _ : state) {
    for (int s = 0; s < kShips; ++s) {
      bm::WaveSurfacePoints(sea, std::span(points).subspan(s * kPointsPerShip, kPointsPerShip), out, t);
      benchmark::DoNotOptimize(out.data());
      benchmark::ClobberMemory();
    }
    t += kFrame;
  }
  PerPoint(state);
}
BENCHMARK(BM_WaveQueryPerShip);

void BM_WaveQueryOneCall(benchmark::State& state) {
  if (!Sea()) return state.SkipWithError("no sea state STORMY");
  const bm::WaveSet& sea = *Sea();
  const std::vector<bm::Vec3> points = BuoyancyPoints();
  std::vector<bm::Vec3> out(points.size());
  float t = 100;
  for (auto _ : state) {
    bm::WaveSurfacePoints(sea, points, out, t);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
    t += kFrame;
  }
  PerPoint(state);
}
BENCHMARK(BM_WaveQueryOneCall);

void BM_SinCosFloor(benchmark::State& state) {
  // Phases of the size the query meets: a few hundred radians a couple of minutes in.
  std::vector<float> phases;
  for (int i = 0; i < kPoints * 3; ++i) phases.push_back(-150 + 1.83f * i);
  float t = 100;
  for (auto _ : state) {
    for (float phase : phases) {
      const float f = phase + t;
      benchmark::DoNotOptimize(std::sin(f));
      benchmark::DoNotOptimize(std::cos(f));
    }
    t += kFrame;
  }
  PerPoint(state);
}
BENCHMARK(BM_SinCosFloor);

// Keeps each run's nanoseconds per point so the ratios can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> nsPerPoint;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (auto it = run.counters.find("ns_per_point"); it != run.counters.end())
        nsPerPoint[run.benchmark_name()] = it->second.value * 1e9;
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const auto floor = reporter.nsPerPoint.find("BM_SinCosFloor");
  if (floor == reporter.nsPerPoint.end() || floor->second <= 0) return 0;
  std::printf("\nfloor (3 x sinf+cosf): %.2f ns per point\n", floor->second);
  for (const auto& [name, ns] : reporter.nsPerPoint)
    if (name != floor->first)
      std::printf("%-22s %6.2f ns per point   query / floor = %.2f (target <= 2)\n", name.c_str(), ns,
                  ns / floor->second);
  return 0;
}
