#pragma once
// The game's desktop window and its OpenGL 3.3 core context (SDL2 + libepoxy).
// Works under X, under Xvfb and with SDL's offscreen video driver (EGL, no
// display). Creation fails cleanly, with one log line, when no such context can
// be had; the caller then exits or carries on headless.
#include <memory>
#include <string>

struct SDL_Window;

namespace bm {

struct WindowSettings {
  std::string title = "Brinmoor";
  int width = 1280;
  int height = 720;
  bool resizable = true;
  bool fullscreen = false;  // desktop fullscreen
  bool hidden = false;      // never shown: tests, benchmarks, pictures
  bool vsync = false;       // asked for; drivers may refuse either way
};

class Window {
 public:
  // The window with its context made current, or null (after logging why).
  static std::unique_ptr<Window> Create(const WindowSettings& settings);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void SetFullscreen(bool on);
  void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
  bool IsFullscreen() const { return fullscreen_; }

  // Size of the default framebuffer in pixels.
  int DrawableWidth() const;
  int DrawableHeight() const;

  void MakeCurrent();
  void SwapBuffers();
  // Waits until everything asked of GL so far is drawn (for measuring frames).
  void Finish();

  // "4.5 (Core Profile) Mesa ..." and the renderer's name, for the log.
  std::string GlVersion() const;
  std::string GlRenderer() const;

  SDL_Window* Handle() const { return window_; }

 private:
  Window(SDL_Window* window, void* context, bool fullscreen);

  SDL_Window* window_;
  void* context_;  // SDL_GLContext
  bool fullscreen_;
};

}  // namespace bm
