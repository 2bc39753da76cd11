// The shared offscreen GL context of the drawing tests.
#include "GlTestContext.h"

#include <cstdlib>

namespace bm::test {

GlContext& SharedGl() {
  // Never destroyed: the driver stays loaded (see platform/render/LeakCheckSuppressions.cpp).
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
