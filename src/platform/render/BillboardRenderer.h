#pragma once
// Camera-facing quads for particles, from a CPU list of {position, size,
// colour}. The particle-system logic fills the list; this only draws it,
// sorted back to front and alpha blended, without writing depth.
#include <array>
#include <memory>
#include <span>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Material.h"

namespace bm {

struct CameraView;
class Renderer;
class Shader;
class Texture;

struct BillboardStyle {
  std::shared_ptr<const Texture> texture;  // none: a soft round spot
  bool additive = false;   // light (glows, flares): adds; otherwise alpha blended
  bool depthTest = true;   // off for what is drawn over everything (lens flare)
  // The sea's material (its waves), for particles that meet the sea: they fade
  // out towards the surface instead of being cut off by it. None: not faded.
  const Material* sea = nullptr;
};

// How a billboard without a picture is shaded.
enum class BillboardShape : int { SPOT, STREAK, BOLT, FLAKE, PUFF };

struct Billboard {
  Vec3 position;  // world centre
  float size;     // width, metres
  Vec4 color;     // multiplies the picture (or the shape); alpha fades it
  float stretch = 1;  // height / width, along the picture's up
  float shape = 0;    // a BillboardShape
  float seed = 0;     // varies bolts and puffs
  float spare = 0;
};

class BillboardRenderer {
 public:
  // Null (logged) when the shader cannot be built. Needs a current context.
  static std::unique_ptr<BillboardRenderer> Create();
  ~BillboardRenderer();
  BillboardRenderer(const BillboardRenderer&) = delete;
  BillboardRenderer& operator=(const BillboardRenderer&) = delete;

  // Draws the billboards; with no texture each is a soft round spot.
  void Draw(Renderer& renderer, const CameraView& camera, std::span<const Billboard> billboards,
            std::shared_ptr<const Texture> texture = nullptr);
  void Draw(Renderer& renderer, const CameraView& camera, std::span<const Billboard> billboards,
            const BillboardStyle& style);

 private:
  // The shader's variants: one shape each (by BillboardShape), every shape
  // chosen per particle, and the picture's; each also faded on the sea.
  static constexpr int kShapeCount = 5, kMixed = kShapeCount, kTextured = kShapeCount + 1;
  static constexpr int kVariantCount = kShapeCount + 2;
  static std::shared_ptr<Shader> BuildVariant(int variant, bool onSea);
  // Whether the variant's billboards are drawn as one triangle round the quad instead of two.
  static bool OneTriangle(int variant);
  explicit BillboardRenderer(std::shared_ptr<Shader> mixed);
  const Shader* Variant(int variant, bool onSea);

  std::array<std::shared_ptr<Shader>, 2 * kVariantCount> variants_;
  bool variantRefused_ = false;
  unsigned vao_ = 0, buffer_ = 0;
  std::vector<Billboard> sorted_;
  Material material_;  // refilled for every draw, so its parameters are not rebuilt
};

}  // namespace bm
