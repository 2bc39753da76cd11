#pragma once
// The game in a desktop window: the GL window, the render system drawing into
// it, the desktop's input, the loop on the real clock (capped at 1/3 s a frame)
// held to the target frame rate, the fullscreen toggle, and the --screenshot
// and --stats outputs. Runs of a set number of frames (--frames, --screenshot)
// step a fixed 1/30 s per frame, so that N frames are always the same moment of
// the game, the same as a headless run of N frames.
#include <memory>

#include "app/CommandLine.h"

namespace bm {

class Engine;
class StartOverrides;
class Window;
class SdlInputSource;

class WindowedGame {
 public:
  WindowedGame(Engine& engine, const LaunchOptions& options);
  ~WindowedGame();
  WindowedGame(const WindowedGame&) = delete;
  WindowedGame& operator=(const WindowedGame&) = delete;

  // Opens the window and starts the renderer, before the first scene loads.
  // False (with a message on standard error) when no GL 3.3 window can be had.
  bool Open();
  // Runs frames until the game quits or --frames/--seconds is reached; returns the exit status.
  int Run(const StartOverrides& overrides);
  // True when every frame is a fixed 1/30 s (a set number of frames was asked for).
  bool FixedFrames() const;

 private:
  void DrawOverlays();

  Engine& engine_;
  LaunchOptions options_;
  std::unique_ptr<Window> window_;
  SdlInputSource* input_ = nullptr;  // owned by the input facility
};

}  // namespace bm
