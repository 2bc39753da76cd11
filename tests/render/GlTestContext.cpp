// The shared offscreen GL context of the drawing tests.
#include "GlTestContext.h"

#include <cstdlib>

// Mesa's drivers keep a few small allocations for the life of the process. The
// context is never torn down, so those stay inside loaded driver libraries where
// the leak checker of the sanitizer build can name and skip them.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:swrast_dri.so\nleak:libgallium\nleak:libLLVM\nleak:libEGL_mesa\nleak:libGLX_mesa\nleak:libglapi\n"
         "leak:libSDL2\nleak:libdbus\n";
}

namespace bm::test {

GlContext& SharedGl() {
  // Deliberately never destroyed (see above).
  static GlContext* context = [] {
    // Before SDL starts: no X server is needed or used.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto* c = new GlContext;
    c->window = Window::Create({.title = "render tests", .width = 64, .height = 64, .resizable = false, .hidden = true});
    if (c->window) c->renderer = std::make_unique<Renderer>();
    return c;
  }();
  return *context;
}

}  // namespace bm::test
