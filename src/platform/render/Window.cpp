// SDL window and GL context creation with a clear failure path.
#include "platform/render/Window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "platform/core/Log.h"

namespace bm {
namespace {

constexpr int kGlMajor = 3;
constexpr int kGlMinor = 3;

void AskForCoreContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGlMajor);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlMinor);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // the edge pass marks the meshes' pixels
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

// SDL may hand out a context older than asked for; check what we really got.
bool HasCore33() { return epoxy_is_desktop_gl() && epoxy_gl_version() >= kGlMajor * 10 + kGlMinor; }

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowSettings& s) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    LogError("Window: cannot start SDL video: ", SDL_GetError());
    return nullptr;
  }
  AskForCoreContext();
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (s.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (s.fullscreen && !s.hidden) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        s.width, s.height, flags);
  if (!window) {
    LogError("Window: cannot open a ", s.width, "x", s.height, " OpenGL window (video driver ",
             SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none", "): ", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context || !HasCore33()) {
    LogError("Window: no OpenGL ", kGlMajor, ".", kGlMinor, " core context available: ",
             context ? "the driver offers an older version" : SDL_GetError());
    if (context) SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // Under Xvfb the swap interval cannot be set; the game runs either way.
  if (SDL_GL_SetSwapInterval(s.vsync ? 1 : 0) != 0)
    LogInfo("Window: swap interval ", s.vsync ? "1" : "0", " not accepted (", SDL_GetError(), ")");
  return std::unique_ptr<Window>(new Window(window, context, s.fullscreen && !s.hidden));
}

Window::Window(SDL_Window* window, void* context, bool fullscreen)
    : window_(window), context_(context), fullscreen_(fullscreen) {}

Window::~Window() {
  SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  SDL_DestroyWindow(window_);
  // SDL's video stays up, so the GL driver stays loaded to the end of the
  // process: what it keeps for itself is then reported as its own by the leak
  // checker of the sanitizer build, and skipped (LeakCheckSuppressions.cpp).
}

void Window::SetFullscreen(bool on) {
  if (on == fullscreen_) return;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    LogWarning("Window: cannot ", on ? "enter" : "leave", " fullscreen: ", SDL_GetError());
    return;
  }
  fullscreen_ = on;
}

int Window::DrawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::DrawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void Window::MakeCurrent() { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }

void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }

void Window::Finish() { glFinish(); }

std::string Window::GlVersion() const {
  const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return v ? v : "";
}

std::string Window::GlRenderer() const {
  const auto* v = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return v ? v : "";
}

}  // namespace bm
