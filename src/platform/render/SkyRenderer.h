#pragma once
// Draws the sky behind everything: colour by the sun's height, sun and moon
// discs, stars and clouds, all read from the shader globals that
// WriteSkyGlobals (SkyModel.h) fills. Draw it after the opaque scene.
#include <array>
#include <memory>

#include "platform/render/Material.h"

namespace bm {

class Renderer;
class Shader;
class Texture;

class SkyRenderer {
 public:
  // Null (logged) when the shader cannot be built. Needs a current context.
  static std::unique_ptr<SkyRenderer> Create();
  ~SkyRenderer();
  SkyRenderer(const SkyRenderer&) = delete;
  SkyRenderer& operator=(const SkyRenderer&) = delete;

  // Draws with the renderer's current globals; the night variant when the stars
  // show or the sun is low, the clouds when the coverage leaves any.
  // `pixelScale`: the scene's pixels per pixel of the window it is shown in.
  void Draw(Renderer& renderer, float pixelScale = 1);

 private:
  // The shader's variants: with stars and the moon (+1), with clouds (+2).
  enum VariantBit { kNight = 1, kClouds = 2, kVariantCount = 4 };
  using Variants = std::array<std::shared_ptr<Shader>, kVariantCount>;
  SkyRenderer(Variants variants, std::shared_ptr<Texture> clouds, std::shared_ptr<Texture> stars);

  Variants variants_;
  std::shared_ptr<Texture> clouds_;
  std::shared_ptr<Texture> stars_;
  Material material_;  // the cloud and star textures, set once
  unsigned vao_ = 0;
};

}  // namespace bm
