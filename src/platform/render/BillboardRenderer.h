#pragma once
// Camera-facing quads for particles, from a CPU list of {position, size,
// colour}. The particle-system logic fills the list; this only draws it,
// sorted back to front and alpha blended, without writing depth.
#include <memory>
#include <span>
#include <vector>

#include "platform/math/Math.h"

namespace bm {

struct Camera;
class Renderer;
class Shader;
class Texture;

struct Billboard {
  Vec3 position;  // world centre
  float size;     // edge length, metres
  Vec4 color;     // multiplies the picture (or the soft spot); alpha fades it
};

class BillboardRenderer {
 public:
  // Null (logged) when the shader cannot be built. Needs a current context.
  static std::unique_ptr<BillboardRenderer> Create();
  ~BillboardRenderer();
  BillboardRenderer(const BillboardRenderer&) = delete;
  BillboardRenderer& operator=(const BillboardRenderer&) = delete;

  // Draws the billboards; with no texture each is a soft round spot.
  void Draw(Renderer& renderer, const Camera& camera, std::span<const Billboard> billboards,
            std::shared_ptr<const Texture> texture = nullptr);

 private:
  explicit BillboardRenderer(std::shared_ptr<Shader> shader);

  std::shared_ptr<Shader> shader_;
  unsigned vao_ = 0, buffer_ = 0;
  std::vector<Billboard> sorted_;
};

}  // namespace bm
