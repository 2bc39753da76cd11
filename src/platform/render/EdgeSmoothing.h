#pragma once
// Smooth edges drawn after the scene, at the quality levels that smooth them:
// the scene is drawn (into the window, or the scene's own smaller target) with
// the meshes marking their pixels in the stencil buffer; the picture is then
// copied into a texture, and one pass over the marked pixels puts them back
// with their edges blended (see shaders/EdgeSmoothShader.cpp). The hard edges
// are the meshes'; the sea and the sky, most of the picture, cost the pass
// nothing. Where the framebuffer has no stencil bits the pass goes over every pixel.
#include <memory>

namespace bm {

class Renderer;
class Shader;

// Pixels from (x0, y0) up to, not including, (x1, y1), from the bottom left.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

class EdgeSmoothing {
 public:
  // Null (logged) when the shader does not build.
  static std::unique_ptr<EdgeSmoothing> Create();
  ~EdgeSmoothing();
  EdgeSmoothing(const EdgeSmoothing&) = delete;
  EdgeSmoothing& operator=(const EdgeSmoothing&) = delete;

  // After the scene's framebuffer is bound and cleared for a frame of this size.
  void Begin(int width, int height);
  // While on, what is drawn marks its pixels as the ones to smooth.
  void MarkPixels(bool on) const;
  // The marked pixels of the scene's picture, smoothed in place; none lie
  // outside `marked`, so only that much is copied and gone over.
  void Finish(Renderer& renderer, PixelRect marked);

 private:
  explicit EdgeSmoothing(std::shared_ptr<Shader> shader);
  std::shared_ptr<Shader> shader_;
  unsigned texture_ = 0;
  int width_ = 0, height_ = 0;
  bool stencil_ = false;  // the scene's framebuffer has stencil bits to mark with
};

}  // namespace bm
