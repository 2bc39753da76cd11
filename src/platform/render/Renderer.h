#pragma once
// The frame-level state of drawing: the shared shader globals, fixed GL state,
// the fallback texture, mesh drawing and the counts of what was submitted.
// Needs a current GL context for its whole life.
#include <cstddef>
#include <memory>

#include "platform/math/Math.h"
#include "platform/render/ShaderGlobals.h"

namespace bm {

struct CameraView;
class Material;
class Mesh;
class Shader;
class Texture;

struct RenderStats {
  std::size_t drawCalls = 0;
  std::size_t triangles = 0;  // submitted to GL, before clipping
};

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Binds the window's framebuffer (or keeps the bound target when
  // `keepTarget`), sets the viewport and clears colour and depth. Resets the stats.
  void BeginFrame(int width, int height, Vec4 clearColor, bool keepTarget = false);

  // The values every shader sees; changes are uploaded before the next draw.
  ShaderGlobalValues& Globals();
  const ShaderGlobalValues& Globals() const { return globals_; }
  void SetTime(float seconds) { Globals().SetTime(seconds); }
  void SetCamera(const CameraView& camera);

  // Uploads pending globals and applies the material. False without a shader.
  bool UseMaterial(const Material& material);
  // The same with a variant of the material's shader; the parameters the
  // material lacks come from `under` when there is one (the sea's waves).
  void UseMaterial(const Material& material, const Shader& variant, const Material* under = nullptr);
  // Draws a mesh with a material; the shader may read "_ObjectToWorld" and "_WorldToObject".
  void DrawMesh(const Mesh& mesh, const Material& material, const Mat4& objectToWorld);
  // The same with a variant of the material's shader (the standard one with shadows, say).
  void DrawMesh(const Mesh& mesh, const Material& material, const Shader& variant, const Mat4& objectToWorld);
  // The same with the parameters `material` lacks taken from `under` (foam over the sea's waves).
  void DrawMeshOver(const Mesh& mesh, const Material& material, const Material& under, const Mat4& objectToWorld);

  void CountDraw(std::size_t triangles);
  const RenderStats& Stats() const { return stats_; }
  const Texture& WhiteTexture() const { return *white_; }
  // The plain lit shader: vertex colour times "_Color", sun, moon, ambient and fog.
  const std::shared_ptr<const Shader>& StandardShader() const { return standard_; }
  // The same for a sea mesh moved on the processor: its colour is "_Color1".
  const std::shared_ptr<const Shader>& MeshSeaShader() const { return meshSea_; }
  // The standard shader that also darkens what the sun's shadow map hides.
  const std::shared_ptr<const Shader>& ShadowedStandardShader() const { return shadowedStandard_; }
  // The standard shader, or its variant that also darkens what the sun's
  // shadow map hides, or takes the light of the lamps nearby, or both.
  const Shader* StandardVariant(bool shadows, bool lamps) const;
  // Foam laid on the waves and blended over the sea; drawn over the sea's material (its waves).
  const std::shared_ptr<const Shader>& FoamShader() const { return foam_; }
  // Writes only the depth of a mesh as the sun sees it (into a shadow map).
  const std::shared_ptr<const Shader>& ShadowCasterShader() const { return shadowCaster_; }

  // The share of its light the scene's picture kept as it went into the window
  // (1 unless a dim the interface lays over the whole window was done there);
  // 1 again at each BeginFrame.
  float SceneShade() const { return sceneShade_; }
  void SetSceneShade(float shade) { sceneShade_ = shade; }

  // Blends one colour over the whole viewport (fades); alpha 0 draws nothing.
  void FillScreen(Vec4 rgba);
  // Uploads pending globals and uses a shader that takes no material (screen passes).
  void UseShader(const Shader& shader);
  // One triangle over the whole viewport with the shader in use, whichever way
  // the scene winds its faces and whatever depth it holds; not counted in the stats.
  void DrawScreenTriangle();

  // Logs and clears pending GL errors; false when there were any.
  static bool CheckGlErrors(const char* where);

 private:
  void CommitGlobals();
  void DrawWith(const Shader& shader, const Mesh& mesh, const Mat4& objectToWorld);

  ShaderGlobals block_;
  ShaderGlobalValues globals_;
  bool globalsDirty_ = true;
  RenderStats stats_;
  float sceneShade_ = 1;
  std::shared_ptr<Texture> white_;
  std::shared_ptr<const Shader> standard_;
  std::shared_ptr<const Shader> meshSea_;
  std::shared_ptr<const Shader> shadowedStandard_;
  std::shared_ptr<const Shader> lampLitStandard_;
  std::shared_ptr<const Shader> shadowedLampLitStandard_;
  std::shared_ptr<const Shader> shadowCaster_;
  std::shared_ptr<const Shader> foam_;
  std::shared_ptr<const Shader> fill_;
  unsigned emptyVao_ = 0;
};

}  // namespace bm
