#pragma once
// The 3D scene drawn at a share of the window's size, for the graphics levels
// that trade sharpness for speed: a software rasteriser pays for every pixel
// the sea, the sky and the meshes cover, so a scene of half the lines costs
// them about a quarter. The picture is then spread over the window with a
// blending filter, before the interface is drawn over it at the window's own
// size, so its text and lines stay sharp.
#include <memory>

#include "platform/render/GraphicsLevels.h"

namespace bm {

class Renderer;
class RenderTarget;
class Shader;

class ScaledScene {
 public:
  // Null (logged) when the shader does not build.
  static std::unique_ptr<ScaledScene> Create();
  ~ScaledScene();
  ScaledScene(const ScaledScene&) = delete;
  ScaledScene& operator=(const ScaledScene&) = delete;

  // Binds a target of this size (with depth and stencil) for the scene to be
  // drawn into; false (logged once) when the driver refuses one.
  bool Begin(SceneSize size);
  // The scene's picture over the whole of the window's framebuffer, which is
  // left bound, keeping `shade` of its light (a dim over the whole window costs
  // nothing here, and a blended pass over every pixel after).
  void Finish(Renderer& renderer, int windowWidth, int windowHeight, float shade = 1);
  // The bound target's pixels from the bottom left, for reading its depth.
  SceneSize Size() const { return size_; }

 private:
  explicit ScaledScene(std::shared_ptr<Shader> shader);
  std::shared_ptr<Shader> shader_;
  std::unique_ptr<RenderTarget> target_;
  SceneSize size_;
  bool refused_ = false;
};

}  // namespace bm
