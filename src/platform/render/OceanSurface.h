#pragma once
// The sea as drawn: a camera-centred grid with distance level of detail out to
// the horizon (see OceanLod.h), displaced in the vertex shader by the same wave
// sum as the height query, shaded as water under the sky, with the waypoint
// marker. The material carries the parameters the game writes: "_Wave01" ..
// "_Wave010" and their gains (see OceanWaves.h), "_SpeedMultiplier",
// "_WorldScale", "_WaypointPosX",
// "_WaypointPosZ", "_WaypointFill", "_WaypointAngle", "_TexWaypoint",
// "_ShowWaypoint"; and the look: "_WaypointSize" (marker width, metres),
// "_WaypointColor", "_DeepColor", "_ScatterColor", "_RippleStrength".
#include <array>
#include <memory>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/OceanLod.h"

namespace bm {

struct CameraView;
class Renderer;
class Shader;
class Texture;

class OceanSurface {
 public:
  // Null (logged) when the shader cannot be built. Needs a current context.
  static std::unique_ptr<OceanSurface> Create(OceanLodSettings settings = {});
  ~OceanSurface();
  OceanSurface(const OceanSurface&) = delete;
  OceanSurface& operator=(const OceanSurface&) = delete;

  // A fresh material on the ocean shader with the default marker picture; the
  // wave field copies it as its own instance.
  Material MakeMaterial() const;
  // Gives a material that names the ocean shader (or has none) the shader and
  // the default textures it lacks.
  void Prepare(Material& material) const;

  // Draws the sea seen by `camera` (whose matrices the renderer already has).
  void Draw(Renderer& renderer, const CameraView& camera, const Material& material);

  const OceanLodSettings& Settings() const { return settings_; }
  // The grid: the edge of the finest nodes (metres) and the cells along a
  // node's edge. A smaller node or more cells is a finer, dearer sea; the
  // levels are added that reach the horizon (kSeaReach). A grid the levels
  // cannot join is refused with a warning and the one in use stays.
  void SetGrid(float leafMetres, int nodeCells);
  std::size_t LastPatchCount() const { return patches_.size(); }

 private:
  // The shader's variants, by what each compiles in: the marker, the hulls'
  // test, the sun's glint, the moon's. The plain one (0) is the materials'
  // shader; the others are built when first needed.
  enum VariantBit { kMarked = 1, kMasked = 2, kSunGlint = 4, kMoonGlint = 8, kVariantCount = 16 };
  using Variants = std::array<std::shared_ptr<Shader>, kVariantCount>;
  static std::shared_ptr<Shader> BuildVariant(int bits);
  OceanSurface(OceanLodSettings settings, std::shared_ptr<Shader> plain);
  // The patch's vertices and its two index lists (whole, and the flat fan) for the grid's patch cells.
  void BuildPatchMesh();
  const Shader* Variant(int bits);
  void DrawPatches(Renderer& renderer, const CameraView& camera, const Material& material, const Shader& variant,
                   std::size_t first, std::size_t count, bool flat);

  OceanLodSettings settings_;
  Variants variants_;
  std::shared_ptr<Shader> shader_;  // variants_[0]
  bool variantRefused_ = false;
  std::shared_ptr<Texture> ripples_;
  std::shared_ptr<Texture> ring_;
  unsigned vao_ = 0, cellBuffer_ = 0, indexBuffer_ = 0, instanceBuffer_ = 0;
  std::size_t indexCount_ = 0;      // of a whole patch
  std::size_t flatIndexCount_ = 0;  // of a flat one, after them
  std::vector<OceanPatch> patches_;
  std::vector<Vec4> instances_;
  std::vector<HullCircle> hulls_;
};

// How far a material's waves can move the surface (for culling the grid).
WaveReach WaveReachOf(const Material& material);
// The longest of a material's waves, world metres (0 for a flat sea).
float LongestWaveOf(const Material& material);

}  // namespace bm
