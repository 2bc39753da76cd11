// The interface's CPU work per frame on the demo screen (assets/scenes/UiDemo.json,
// every widget kind, 81 elements laid out) and on the game's HUD
// (assets/UI/HUD.json, 60 of its elements shown at the start): the layout alone,
// the layout with the triangles for drawing, and a whole engine frame with a
// touch routed through it. The ratios put each against the 1/30 s a frame has.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiMesh.h"

using namespace bm;

namespace {

constexpr double kFrameNs = 1e9 / 30;

// The engine with the screen to measure: 0 the demo screen, 1 the HUD.
void Load(Engine& engine, int which) {
  if (which == 0) {
    engine.LoadSceneNow("UiDemo");
  } else if (auto hud = Resources::LoadTemplate("UI/HUD")) {
    Instantiate(*hud);
  }
  engine.Frame(1.0 / 30);
}

void BuildMesh(UiMesh& mesh, GlyphAtlas& atlas) {
  mesh.Clear();
  for (RectTransform* rt : Ui::DrawList())
    for (const auto& c : rt->gameObject().components()) {
      if (!c->isActiveAndEnabled()) continue;
      if (auto* image = dynamic_cast<Image*>(c.get())) mesh.AddImage(*image, *rt, 0);
      else if (auto* text = dynamic_cast<Text*>(c.get())) mesh.AddText(*text, *rt, atlas);
    }
  mesh.Finish();
}

void UiLayout(benchmark::State& state) {
  LogCapture quiet{nullptr};
  Engine engine;
  Load(engine, static_cast<int>(state.range(0)));
  for (auto _ : state) Ui::LayOut();
  state.counters["elements"] = static_cast<double>(Ui::DrawList().size());
}
BENCHMARK(UiLayout)->Arg(0)->Arg(1);

void UiLayoutAndMesh(benchmark::State& state) {
  LogCapture quiet{nullptr};
  Engine engine;
  Load(engine, static_cast<int>(state.range(0)));
  UiMesh mesh;
  GlyphAtlas atlas;
  for (auto _ : state) BuildMesh(mesh, atlas);
  state.counters["triangles"] = static_cast<double>(mesh.vertices.size() / 3);
  state.counters["draws"] = static_cast<double>(mesh.draws.size());
}
BENCHMARK(UiLayoutAndMesh)->Arg(0)->Arg(1);

// An engine frame of the screen with the mouse held on it (layout, fades, routing, looks).
void UiEngineFrame(benchmark::State& state) {
  LogCapture quiet{nullptr};
  Engine engine;
  Load(engine, static_cast<int>(state.range(0)));
  engine.SetTimeScale(0);
  InputFrame held;
  held.mouseButtons[0] = true;
  held.mousePosition = Vec2(640, 360);
  for (auto _ : state) {
    Input::Inject(held);
    engine.Frame(1.0 / 30);
  }
}
BENCHMARK(UiEngineFrame)->Arg(0)->Arg(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  struct Collect : benchmark::ConsoleReporter {
    std::vector<std::pair<std::string, double>> times;
    void ReportRuns(const std::vector<Run>& runs) override {
      for (const auto& r : runs) times.emplace_back(r.benchmark_name(), r.GetAdjustedRealTime());
      ConsoleReporter::ReportRuns(runs);
    }
  } reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const auto& [name, ns] : reporter.times)
    std::printf("%-24s %8.1f us  = %.4f of a 1/30 s frame\n", name.c_str(), ns / 1000, ns / kFrameNs);
  return 0;
}
