#pragma once
// An offscreen framebuffer (RGBA8 colour and 24-bit depth) that can be read
// back: for pictures of a set size and for tests that check what was drawn.
#include <cstdint>
#include <memory>
#include <vector>

namespace bm {

class RenderTarget {
 public:
  // Null (logged) when the driver refuses the framebuffer. With samples > 1 the
  // target is multisampled: it smooths edges, and is read through ResolveToDefault.
  static std::unique_ptr<RenderTarget> Create(int width, int height, int samples = 0);
  // A target whose colour a later pass samples as a texture (ColorTexture, filtered
  // linearly, clamped at the edges); with `stencil`, its depth buffer has 8 stencil bits.
  static std::unique_ptr<RenderTarget> CreateSampled(int width, int height, bool stencil = false);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // Draws and reads go to this target until another is bound.
  void Bind() const;
  // Back to the window's framebuffer.
  static void BindDefault();

  // Copies colour and depth into the window's framebuffer (averaging the samples)
  // and binds it, so what is drawn after lands over the resolved picture.
  void ResolveToDefault() const;

  int Width() const { return width_; }
  int Samples() const { return samples_; }
  int Height() const { return height_; }
  // The colour texture of a sampled target; 0 otherwise.
  unsigned ColorTexture() const { return colorTexture_; }

  // Rows bottom-up, 4 bytes per pixel.
  std::vector<std::uint8_t> ReadColor() const;
  // Window depth 0..1 per pixel, rows bottom-up.
  std::vector<float> ReadDepth() const;

 private:
  RenderTarget(int width, int height, int samples, unsigned framebuffer, unsigned color, unsigned depth,
               unsigned colorTexture = 0)
      : width_(width), height_(height), samples_(samples), framebuffer_(framebuffer), color_(color), depth_(depth),
        colorTexture_(colorTexture) {}
  static std::unique_ptr<RenderTarget> Checked(std::unique_ptr<RenderTarget> target);

  int width_, height_, samples_;
  unsigned framebuffer_, color_, depth_, colorTexture_;
};

}  // namespace bm
