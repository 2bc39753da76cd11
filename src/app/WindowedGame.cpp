#include "app/WindowedGame.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "app/FrameStats.h"
#include "app/GameRunner.h"
#include "app/StartOverrides.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/render/Display.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/input/SdlInputSource.h"
#include "platform/render/Window.h"
#include "platform/ui/ScreenOverlay.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiRenderer.h"

namespace bm {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double kMaxFrameSeconds = 1.0 / 3.0;
constexpr long kDefaultPictureFrames = 60;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The overlays (the fades' blank images) go over everything else, or behind it all.
constexpr int kScreenOverlayOrder = 1000;

}  // namespace

WindowedGame::WindowedGame(Engine& engine, const LaunchOptions& options) : engine_(engine), options_(options) {}

WindowedGame::~WindowedGame() {
  if (!window_) return;
  window_->MakeCurrent();
  if (auto* render = engine_.FindSystem<RenderSystem>()) render->Detach();
  Input::SetSource(nullptr);
  // The window and its context stay to the end of the process (it ends right
  // after): the software rasteriser's compiled shaders live in memory the leak
  // checker of the sanitizer build cannot name once the context is gone.
  static Window* volatile kept = nullptr;
  kept = window_.release();
  SDL_HideWindow(kept->Handle());
}

bool WindowedGame::Open() {
  WindowSettings settings;
  settings.fullscreen = options_.fullscreen;
  settings.width = options_.windowWidth;
  settings.height = options_.windowHeight;
  window_ = Window::Create(settings);
  if (!window_) {
    std::fprintf(stderr,
                 "brinmoor: cannot open a window with OpenGL 3.3 (see above). Without a display, set "
                 "SDL_VIDEODRIVER=offscreen; to play without a window, use --headless.\n");
    return false;
  }
  LogInfo("GL: ", window_->GlVersion(), " on ", window_->GlRenderer());
  Display::SetVSyncCount(Display::VSyncCount());
  // The render system exists before any scene object, so it sees each physics
  // step before the bodies move (see RenderSystem.h).
  RenderSystem& render = engine_.System<RenderSystem>();
  if (!render.Attach(window_->DrawableWidth(), window_->DrawableHeight())) {
    std::fprintf(stderr, "brinmoor: this GL driver cannot build the game's shaders (see above)\n");
    window_.reset();
    return false;
  }
  const UiRenderer::Passes ui = UiRenderer::Pass();
  render.AddOverlayPass(UiRenderer::kOverlayOrder, ui.draw, ui.sceneShade);
  for (const OverlayLayer layer : {OverlayLayer::BEHIND_SCENE, OverlayLayer::OVER_ALL})
    render.AddOverlayPass(layer == OverlayLayer::OVER_ALL ? kScreenOverlayOrder : -kScreenOverlayOrder,
                          [layer](Renderer& r, int, int) {
                            for (const ScreenOverlay* o : ScreenOverlay::Shown(layer)) r.FillScreen(o->color);
                          });
  auto source = std::make_unique<SdlInputSource>(window_->Handle());
  input_ = source.get();
  Input::SetSource(std::move(source));
  // Sound on the card when there is one (else the game runs silent).
  engine_.System<AudioSystem>().OpenDevice();
  return true;
}

bool WindowedGame::FixedFrames() const { return !options_.screenshot.empty() || options_.frames.has_value(); }

int WindowedGame::Run(const StartOverrides& overrides) {
  const bool picture = !options_.screenshot.empty();
  const bool fixedFrames = FixedFrames();
  std::optional<long> frameLimit = options_.frames;
  if (picture && !frameLimit) frameLimit = kDefaultPictureFrames;
  RenderSystem& render = engine_.System<RenderSystem>();
  FrameStats stats;
  long frames = 0;
  auto last = Clock::now();
  Clock::time_point due{};
  while (!engine_.quitRequested()) {
    const auto start = Clock::now();
    const double elapsed = std::min(std::chrono::duration<double>(start - last).count(), kMaxFrameSeconds);
    last = start;
    render.SetViewport(window_->DrawableWidth(), window_->DrawableHeight());
    // The interface lays out for this size before the frame's touches are routed.
    Ui::SetScreenSize(Vec2(window_->DrawableWidth(), window_->DrawableHeight()));
    const bool timed = options_.stats && stats.TimeNextFrame();
    render.SetTiming(timed);
    engine_.Frame(fixedFrames ? kHeadlessFrameSeconds : elapsed);
    overrides.AfterFrame(engine_);
    ++frames;
    const WindowRequests asked = input_->TakeRequests();
    if (asked.toggleFullscreen) window_->ToggleFullscreen();
    const bool lastFrame = asked.quit || (frameLimit && frames >= *frameLimit) ||
                           (options_.seconds && engine_.time() + 1e-9 >= *options_.seconds);
    if (lastFrame && picture) {
      if (!SaveScreenshot(options_.screenshot, window_->DrawableWidth(), window_->DrawableHeight())) return 1;
      std::printf("brinmoor: wrote %s (%dx%d, frame %ld)\n", options_.screenshot.c_str(), window_->DrawableWidth(),
                  window_->DrawableHeight(), frames);
    }
    window_->SwapBuffers();
    // Measured frames include the rasteriser's share, which would otherwise run on into the next.
    if (options_.stats) window_->Finish();
    const double workMs = Ms(Clock::now() - start);
    // Hold to the target frame rate on a fixed schedule (so waking late once does
    // not lower the rate); a frame that overran starts the schedule afresh.
    // Pictures do not wait.
    if (const int fps = Display::TargetFrameRate(); fps > 0 && !picture) {
      const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
      due = due == Clock::time_point{} || Clock::now() > due + period ? start + period : due + period;
      std::this_thread::sleep_until(due);
    }
    if (options_.stats) stats.Add(workMs, Ms(Clock::now() - start), render.LastFrame(), timed);
    if (lastFrame) break;
  }
  if (options_.stats)
    std::printf("%s", stats.Report(window_->DrawableWidth(), window_->DrawableHeight()).c_str());
  std::printf("brinmoor: ran %ld frames (%.2f s of game time) in scene %s\n", frames, engine_.time(),
              engine_.ActiveSceneName().c_str());
  return 0;
}

}  // namespace bm
