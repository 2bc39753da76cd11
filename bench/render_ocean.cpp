// Frame cost of the sea and sky on this machine's rasteriser at 1280x720:
// whole frames, and the sea and sky passes on their own, with the submitted
// triangle count. Runs offscreen (SDL's offscreen driver) with two rasteriser
// threads unless the environment says otherwise.
//
//   bench_render_ocean [--pictures=DIR] [benchmark flags]
// --pictures writes sea-and-sky PNGs at several hours into DIR first.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/OceanSurface.h"
#include "platform/render/Renderer.h"
#include "platform/render/SeaSkyScene.h"
#include "platform/render/Window.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct Context {
  std::unique_ptr<bm::Window> window;
  std::unique_ptr<bm::Renderer> renderer;
  std::unique_ptr<bm::SeaSkyScene> scene;
};

// Built on the first call and shared by the pictures and the benchmark. The scene stays null when
// there is no window, so testing it alone is enough for callers.
Context& Shared() {
  static Context context = [] {
    Context c;
    c.window = bm::Window::Create({.title = "bench", .width = kWidth, .height = kHeight, .hidden = true});
    if (!c.window) return c;
    c.renderer = std::make_unique<bm::Renderer>();
    c.scene = bm::SeaSkyScene::Create();
    return c;
  }();
  return context;
}

// The day is fixed, so skies differ by hour alone unless the caller changes other fields.
bm::SkyState SkyAt(float hour) {
  bm::SkyState s;
  s.hour = hour;
  s.dayOfYear = 200;
  s.cloudCoverage = 0.5f;
  s.cloudOpacity = 0.5f;
  return s;
}

// Arguments: passes (0 whole frame, 1 sea only, 2 sky only over an empty frame),
// camera (0 on a bridge 18 m up, 1 high and looking down).
void BM_SeaSky(benchmark::State& state) {
  Context& c = Shared();
  if (!c.scene) {
    state.SkipWithError("no GL 3.3 context");
    return;
  }
  // Argument 0 gives both passes, 1 turns the sky off, 2 turns the sea off.
  const bm::ScenePasses passes{.sea = state.range(0) != 2, .sky = state.range(0) != 1};
  bm::CameraView camera = bm::BridgeCamera(30);
  if (state.range(1) == 1) {
    camera.position = bm::Vec3(0, 120, -80);
    camera.rotation = bm::Euler(35, 30, 0);
  }
  // The material belongs to the shared scene and keeps what was last set, perhaps by
  // WritePictures, so each run sets its swell again.
  bm::SetExampleSwell(c.scene->OceanMaterial());
  const bm::SkyState sky = SkyAt(10);
  float t = 0;
  for (auto _ : state) {
    // The sea's time moves by a fixed 1/30 s a frame, not by the clock, so frame 30 shows the sea
    // at 1 s however fast the machine is.
    t += 1.0f / 30.0f;
    c.scene->Render(*c.renderer, camera, sky, t, kWidth, kHeight, passes);
    c.window->SwapBuffers();
    // Waits for the rasteriser, so that each iteration pays for its own frame.
    glFinish();
  }
  state.counters["triangles"] = static_cast<double>(c.renderer->Stats().triangles);
  // A run without the sea reports 0 itself, as the ocean's last count could come from an earlier
  // run.
  state.counters["patches"] = static_cast<double>(passes.sea ? c.scene->Ocean().LastPatchCount() : 0);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// The order of each Args pair is the order of state.range: passes, then camera. The high camera is
// timed for whole frames only.
BENCHMARK(BM_SeaSky)
    ->ArgNames({"passes", "camera"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

void WritePictures(const std::filesystem::path& dir) {
  Context& c = Shared();
  if (!c.scene) return;
  std::filesystem::create_directories(dir);
  struct Shot { const char* name; float hour; bool storm; float yaw; float coverage; };
  const Shot shots[] = {{"sea_0900", 9, false, 60, 0.5f},  {"sea_1600", 16, false, 250, 0.5f},
                        {"sea_1730", 17.6f, false, 265, 0.3f}, {"sea_2000", 20, false, 80, 0.3f},
                        {"sea_0200", 2, false, 150, 0.2f},  {"sea_storm", 13, true, 30, 1.0f},
                        {"sea_clear", 11, false, 180, 0.0f}};
  for (const Shot& s : shots) {
    // Set for every shot, since the material keeps its last setting: sea_clear comes after
    // sea_storm and would otherwise show the storm's waves.
    s.storm ? bm::SetExampleStormSea(c.scene->OceanMaterial()) : bm::SetExampleSwell(c.scene->OceanMaterial());
    // A new state for each shot, so the storm's cloud and brightness changes do not carry over.
    bm::SkyState sky = SkyAt(s.hour);
    sky.cloudCoverage = s.coverage;
    if (s.storm) {
      sky.cloudSize = 20;
      sky.cloudOpacity = 1;
      sky.atmosphereBrightness = 0.5f;
    }
    const auto file = dir / (std::string(s.name) + ".png");
    if (bm::WriteSeaSkyPicture(*c.renderer, *c.scene, bm::BridgeCamera(s.yaw), sky, 100, file))
      bm::LogInfo("wrote ", file.string(), " (", c.renderer->Stats().triangles, " triangles)");
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Set before anything calls Shared(), which the --pictures option below may do first. A value
  // already in the environment stays.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("LP_NUM_THREADS", "2", 0);
  bm::LogInfo("LP_NUM_THREADS=", std::getenv("LP_NUM_THREADS"), ", video driver ", std::getenv("SDL_VIDEODRIVER"));
  // Takes --pictures out of argv and closes the gap, keeping the program's name at 0. With {bench,
  // --pictures=out, --benchmark_filter=x}, the filter moves to argv[1] and kept ends at 2. The 11
  // is the length of "--pictures=", so argv[i] + 11 is the directory.
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--pictures=", 11) == 0) WritePictures(argv[i] + 11);
    else argv[kept++] = argv[i];
  }
  // Must come before Initialize, which should see only the arguments kept.
  argc = kept;
  if (Shared().window) bm::LogInfo("GL: ", Shared().window->GlVersion(), " on ", Shared().window->GlRenderer());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
