#pragma once
// Smooth edges drawn after the scene, at the quality levels that smooth them:
// the scene goes into a target of the window's size, and one
// full-screen pass puts it into the window with its edges blended (see
// shaders/EdgeSmoothShader.cpp). On a software rasteriser it costs a few
// milliseconds a frame where four samples a pixel double the frame's work.
#include <memory>

#include "platform/render/RenderTarget.h"

namespace bm {

class Renderer;
class Shader;

class EdgeSmoothing {
 public:
  // Null (logged) when the shader does not build.
  static std::unique_ptr<EdgeSmoothing> Create();

  // Binds a target of this size for the scene; false when the driver refuses one.
  bool Begin(int width, int height);
  // The smoothed scene into the window's framebuffer, which stays bound.
  void FinishToDefault(Renderer& renderer);

 private:
  explicit EdgeSmoothing(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {}
  std::shared_ptr<Shader> shader_;
  std::unique_ptr<RenderTarget> scene_;
};

}  // namespace bm
