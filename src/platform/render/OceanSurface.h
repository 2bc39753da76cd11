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
  // The grid: the edge of the finest nodes (metres), the cells along a
  // node's edge, and the metres beyond which the far sea is drawn on every
  // second vertex (0 for nowhere). A smaller node or more cells is a finer,
  // dearer sea; the levels are added that reach the horizon (kSeaReach). A grid
  // the levels cannot join is refused with a warning and the one in use stays.
  void SetGrid(float leafMetres, int nodeCells, float coarseMetres = 0);
  std::size_t LastPatchCount() const { return patches_.size(); }

 private:
  // The shader's variants, by what each compiles in: the marker, the hulls'
  // test, the sun's glint, the moon's. The plain one (0) is the materials'
  // shader; the others are built when first needed.
  enum VariantBit { kMarked = 1, kMasked = 2, kSunGlint = 4, kMoonGlint = 8, kVariantCount = 16 };
  using Variants = std::array<std::shared_ptr<Shader>, kVariantCount>;
  static std::shared_ptr<Shader> BuildVariant(int bits);
  OceanSurface(OceanLodSettings settings, std::shared_ptr<Shader> plain);
  // The index lists of a patch: whole, or a flat fan; on every vertex, or on every second one.
  enum PatchShape { kWhole, kFan, kCoarseWhole, kCoarseFan, kShapeCount };
  struct IndexRange {
    std::size_t first = 0, count = 0;
  };
  // What each drawn patch hands the vertex stage.
  struct PatchInstance {
    Vec4 patch;  // origin x, z, cell size, range
    Vec2 morph;  // grid lines a drawn cell spans, cells merged by the morph's end
  };
  // The patch's vertices and its index lists for the grid's patch cells.
  void BuildPatchMesh();
  const Shader* Variant(int bits);
  void DrawPatches(Renderer& renderer, const CameraView& camera, const Material& material, const Shader& variant,
                   std::size_t first, std::size_t count, PatchShape shape);

  OceanLodSettings settings_;
  Variants variants_;
  std::shared_ptr<Shader> shader_;  // variants_[0]
  bool variantRefused_ = false;
  std::shared_ptr<Texture> ripples_;
  std::shared_ptr<Texture> ring_;
  unsigned vao_ = 0, cellBuffer_ = 0, indexBuffer_ = 0, instanceBuffer_ = 0;
  std::array<IndexRange, kShapeCount> ranges_{};
  std::vector<OceanPatch> patches_;
  std::vector<PatchInstance> instances_;
  std::vector<HullCircle> hulls_;
};

// How far a material's waves can move the surface (for culling the grid).
WaveReach WaveReachOf(const Material& material);
// The longest of a material's waves, world metres (0 for a flat sea).
float LongestWaveOf(const Material& material);

}  // namespace bm
