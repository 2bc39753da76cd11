// The interface's drawing cost on this machine's rasteriser at 1280x720 (its
// layout, pieces and draws until the rasteriser is done), over a cleared frame: the HUD as it starts, the HUD with the chart open, with the
// pause window's options, and the main menu; each whole and each kind of widget
// on its own (the others switched off), with the pixels their quads cover, so a
// kind's cost per pixel can be read off. Runs offscreen with two rasteriser
// threads unless the environment says otherwise.
//
//   bench_ui_draw [benchmark flags]
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiRenderer.h"

using namespace bm;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct Context {
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<UiRenderer> ui;
};

Context& Shared() {
  static Context context = [] {
    Context c;
    c.window = Window::Create({.title = "bench", .width = kWidth, .height = kHeight, .hidden = true});
    if (!c.window) return c;
    c.renderer = std::make_unique<Renderer>();
    c.ui = std::make_unique<UiRenderer>();
    return c;
  }();
  return context;
}

enum Screen { kHud, kChart, kOptions, kMenu };
constexpr const char* kScreenNames[] = {"hud", "chart", "options", "menu"};

// What is left on: everything, or one kind of widget.
enum Kind { kAll, kTexts, kRects, kRounded, kCircles, kRings, kArrows, kSprites, kNothing };
constexpr const char* kKindNames[] = {"all", "texts", "rects", "rounded", "circles", "rings", "arrows", "sprites", "none"};

bool Shown(Component& c, Kind kind) {
  if (kind == kAll) return true;
  if (ComponentCast<Text>(&c)) return kind == kTexts;
  const Image* image = ComponentCast<Image>(&c);
  if (!image) return true;
  if (!image->sprite.empty()) return kind == kSprites;
  switch (image->shape) {
    case ImageShape::Rect: return kind == kRects;
    case ImageShape::RoundedRect: return kind == kRounded;
    case ImageShape::Circle: return kind == kCircles;
    case ImageShape::Ring: return kind == kRings;
    case ImageShape::Arrow:
    case ImageShape::Chevron: return kind == kArrows;
  }
  return false;
}

GameObject* FindByPath(GameObject& root, std::initializer_list<const char*> path) {
  Transform* t = &root.transform();
  for (const char* name : path) {
    Transform* next = nullptr;
    for (Transform* child : t->children())
      if (child->gameObject().name == name) next = child;
    if (!next) return nullptr;
    t = next;
  }
  return &t->gameObject();
}

void Load(Engine& engine, Screen screen) {
  if (screen == kMenu) {
    engine.LoadSceneNow("MenuScene");
  } else if (auto hud = Resources::LoadTemplate("UI/HUD")) {
    GameObject& root = *Instantiate(*hud);
    if (screen == kChart)
      if (GameObject* map = FindByPath(root, {"Safe", "Map"})) map->SetActive(true);
    if (screen == kOptions)
      if (GameObject* pause = FindByPath(root, {"Safe", "Pause"})) pause->SetActive(true);
  }
  for (int i = 0; i < 3; ++i) engine.Frame(1.0 / 30);
}

// The shaded pixels: the triangles' area on the screen (quads reaching off it counted to its edge).
double CoveredPixels(const UiMesh& mesh) {
  double area = 0;
  const auto onScreen = [](Vec2 p) { return glm::clamp(p, Vec2(0), Vec2(kWidth, kHeight)); };
  for (std::size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
    const Vec2 a = onScreen(mesh.vertices[i].position), b = onScreen(mesh.vertices[i + 1].position),
               c = onScreen(mesh.vertices[i + 2].position);
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
  }
  return area;
}

// Arguments: screen, kind left on, pieces (1 tight as the game draws them, 0 each shape's whole quad).
void BM_UiDraw(benchmark::State& state) {
  Context& c = Shared();
  if (!c.ui) {
    state.SkipWithError("no GL 3.3 context");
    return;
  }
  LogCapture quiet{nullptr};
  Engine engine;
  const auto screen = static_cast<Screen>(state.range(0));
  const auto kind = static_cast<Kind>(state.range(1));
  c.ui->mesh().tightPieces = state.range(2) != 0;
  Load(engine, screen);
  Ui::SetScreenSize(Vec2(kWidth, kHeight));
  Ui::LayOut();
  for (RectTransform* rt : Ui::DrawList())
    for (const auto& comp : rt->gameObject().components())
      if (!Shown(*comp, kind)) comp->SetEnabled(false);
  // Only the interface's own work is timed: the frame is cleared before the clock runs.
  for (auto _ : state) {
    state.PauseTiming();
    c.renderer->BeginFrame(kWidth, kHeight, Vec4(0.2f, 0.35f, 0.5f, 1));
    glFinish();
    state.ResumeTiming();
    c.ui->Draw(*c.renderer, kWidth, kHeight);
    glFinish();
  }
  state.SetLabel(std::string(kScreenNames[screen]) + "/" + kKindNames[kind] + (state.range(2) ? "" : "/whole"));
  state.counters["quads"] = static_cast<double>(c.ui->mesh().vertices.size() / 6);
  state.counters["kpixels"] = CoveredPixels(c.ui->mesh()) / 1000;
  state.counters["draws"] = static_cast<double>(c.ui->mesh().draws.size());
}
BENCHMARK(BM_UiDraw)
    ->ArgNames({"screen", "kind", "pieces"})
    ->Apply([](benchmark::internal::Benchmark* b) {
      for (int screen : {kHud, kChart, kOptions, kMenu}) {
        b->Args({screen, kAll, 0});
        for (int kind = kAll; kind <= kNothing; ++kind) b->Args({screen, kind, 1});
      }
    })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("LP_NUM_THREADS", "2", 0);
  if (Shared().window) LogInfo("GL: ", Shared().window->GlVersion(), " on ", Shared().window->GlRenderer());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
