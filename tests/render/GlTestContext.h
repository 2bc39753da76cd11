#pragma once
// One hidden GL window for all drawing tests of this program, on SDL's
// offscreen driver so no display is needed. Without a GL 3.3 context the tests
// fail (tools/install-deps.sh installs Mesa's software drivers), unless
// BM_SKIP_GL_TESTS is set, which makes them skip.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace bm::test {

struct GlContext {
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
};

// Created on first use; null members when no context could be had.
GlContext& SharedGl();

class GlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!SharedGl().renderer) {
      if (std::getenv("BM_SKIP_GL_TESTS")) GTEST_SKIP() << "no OpenGL 3.3 context (BM_SKIP_GL_TESTS is set)";
      FAIL() << "no OpenGL 3.3 context from SDL's offscreen driver: are Mesa's EGL and GL drivers installed "
                "(tools/install-deps.sh)? Set BM_SKIP_GL_TESTS=1 to skip the drawing tests.";
    }
    SharedGl().window->MakeCurrent();
  }
  Renderer& renderer() { return *SharedGl().renderer; }
};

// An RGBA pixel of a read-back image (rows bottom-up).
struct Rgba {
  int r, g, b, a;
  int DistanceTo(const Rgba& o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
};
inline Rgba PixelAt(const std::vector<std::uint8_t>& image, int width, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
  return {image[i], image[i + 1], image[i + 2], image[i + 3]};
}

}  // namespace bm::test
