// Frame set-up, globals upload, mesh draws and GL error reporting.
#include "platform/render/Renderer.h"

#include <epoxy/gl.h>

#include <vector>

#include "platform/core/Log.h"
#include "platform/render/CameraView.h"
#include "platform/render/ClipSpace.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/render/shaders/ShaderSources.h"

namespace bm {
namespace {

// The standard shader with the defines that make one of its variants.
std::shared_ptr<const Shader> BuildStandardVariant(const char* name, std::vector<std::string_view> defines) {
  // Both stages start with the defines, since a define only affects the source that comes after
  // it; the copies let each stage append its own code.
  std::vector<std::string_view> vertex = defines, fragment = defines;
  vertex.insert(vertex.end(), {ShaderSources::kSkyColorFunctions, ShaderSources::kStandardVertex});
  fragment.insert(fragment.end(), {ShaderSources::kSkyColorFunctions, ShaderSources::kSceneLightFunctions,
                                   ShaderSources::kStandardFragment});
  return Shader::Create(name, vertex, fragment);
}

}  // namespace

Renderer::Renderer()
    : white_(Texture::Solid(255, 255, 255, 255)),
      standard_(BuildStandardVariant("Standard", {})),
      meshSea_(BuildStandardVariant("MeshSea", {ShaderSources::kMeshSeaDefine, ShaderSources::kLampsDefine})),
      shadowedStandard_(BuildStandardVariant("Standard with shadows", {ShaderSources::kShadowsDefine})),
      lampLitStandard_(BuildStandardVariant("Standard with lamps", {ShaderSources::kLampsDefine})),
      shadowedLampLitStandard_(BuildStandardVariant("Standard with shadows and lamps",
                                                    {ShaderSources::kShadowsDefine, ShaderSources::kLampsDefine})),
      shadowCaster_(Shader::Create("Shadow caster", {ShaderSources::kShadowCasterVertex},
                                   {ShaderSources::kShadowCasterFragment})),
      foam_(Shader::Create("Foam", {ShaderSources::kWaveSumFunctions, ShaderSources::kSkyColorFunctions,
                                    ShaderSources::kFoamVertex},
                           {ShaderSources::kSkyColorFunctions, ShaderSources::kSceneLightFunctions,
                            ShaderSources::kFoamFragment})),
      fill_(Shader::Create("Screen colour", {ShaderSources::kScreenFillVertex}, {ShaderSources::kScreenFillFragment})) {
  // A core profile draws only with a vertex array bound, even when no attributes are read, so the
  // screen triangle gets this empty one.
  glGenVertexArrays(1, &emptyVao_);
}

Renderer::~Renderer() { glDeleteVertexArrays(1, &emptyVao_); }

// A variant that is null falls back to the plain standard shader, so meshes lose shadows or lamps
// rather than vanish; null comes back only if that one is missing too. With shadows on and lamps
// off the pick is shadowedStandard_.
const Shader* Renderer::StandardVariant(bool shadows, bool lamps) const {
  const std::shared_ptr<const Shader>& variant = shadows ? (lamps ? shadowedLampLitStandard_ : shadowedStandard_)
                                                         : (lamps ? lampLitStandard_ : standard_);
  return variant ? variant.get() : standard_.get();
}

void Renderer::FillScreen(Vec4 rgba) {
  // Written as a negated test so that a NaN alpha also draws nothing.
  if (!(rgba.w > 0) || !fill_) return;
  UseShader(*fill_);
  if (const Shader::Uniform* u = fill_->FindUniform("_Color")) glUniform4f(u->location, rgba.x, rgba.y, rgba.z, rgba.w);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  DrawScreenTriangle();
  glDisable(GL_BLEND);
  CountDraw(1);
}

void Renderer::UseShader(const Shader& shader) {
  CommitGlobals();
  shader.Use();
}

void Renderer::DrawScreenTriangle() {
  // Culling off and the scene's state put back after.
  const GLboolean culling = glIsEnabled(GL_CULL_FACE);
  glDisable(GL_CULL_FACE);
  // Turning the test off stops depth writes as well, so the triangle leaves the scene's depth as
  // it was.
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  // Unlike culling, the test comes back on whatever it was before; a caller that draws without it
  // has to disable it again.
  glEnable(GL_DEPTH_TEST);
  if (culling) glEnable(GL_CULL_FACE);
}

void Renderer::BeginFrame(int width, int height, Vec4 clearColor, bool keepTarget) {
  if (!keepTarget) glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // glClear obeys the depth mask, so writing must be on before the clear or the last frame's depth
  // would stay.
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  ClipSpace::ApplyWinding();
  glDisable(GL_BLEND);
  glClearColor(clearColor.x, clearColor.y, clearColor.z, clearColor.w);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  Globals().screenParams = Vec4(width, height, 1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
  stats_ = {};
  sceneShade_ = 1;
}

// Handing out a writable reference marks the globals dirty even if the caller only reads. Take it
// anew after a draw: a write through an old reference does not set the flag again, so it waits
// until something else does.
ShaderGlobalValues& Renderer::Globals() {
  globalsDirty_ = true;
  return globals_;
}

void Renderer::SetCamera(const CameraView& camera) {
  ShaderGlobalValues& g = Globals();
  g.view = camera.View();
  g.projection = camera.Projection();
  g.viewProjection = g.projection * g.view;
  g.inverseViewProjection = glm::inverse(g.viewProjection);
  g.cameraPosition = Vec4(camera.position, 1);
  // The mat3 keeps the turn of the view and drops its shift, so positions go in relative to the
  // camera: with the eye at x = 1000, a point at 1003 is given as 3.
  g.viewProjectionFromEye = g.projection * Mat4(glm::mat3(g.view));
}

// Draws with unchanged globals share one upload; the flag starts true, so the first draw sends
// them.
void Renderer::CommitGlobals() {
  if (!globalsDirty_) return;
  block_.Upload(globals_);
  globalsDirty_ = false;
}

bool Renderer::UseMaterial(const Material& material) {
  CommitGlobals();
  return material.Apply(*white_);
}

void Renderer::UseMaterial(const Material& material, const Shader& variant, const Material* under) {
  CommitGlobals();
  material.ApplyTo(variant, *white_, under);
}

void Renderer::DrawMesh(const Mesh& mesh, const Material& material, const Mat4& objectToWorld) {
  // Returns before GetShader() is dereferenced below, since a material without a shader reports
  // false here.
  if (!UseMaterial(material)) return;
  DrawWith(*material.GetShader(), mesh, objectToWorld);
}

void Renderer::DrawMesh(const Mesh& mesh, const Material& material, const Shader& variant, const Mat4& objectToWorld) {
  UseMaterial(material, variant);
  DrawWith(variant, mesh, objectToWorld);
}

void Renderer::DrawMeshOver(const Mesh& mesh, const Material& material, const Material& under,
                            const Mat4& objectToWorld) {
  if (!material.GetShader()) return;
  CommitGlobals();
  material.ApplyTo(*material.GetShader(), *white_, &under);
  DrawWith(*material.GetShader(), mesh, objectToWorld);
}

// glUniform writes to the program in use, so the caller must have applied this same shader just
// before. A matrix is skipped when the shader has no such uniform, which also saves computing the
// inverse.
void Renderer::DrawWith(const Shader& shader, const Mesh& mesh, const Mat4& objectToWorld) {
  if (const Shader::Uniform* u = shader.ObjectToWorld())
    glUniformMatrix4fv(u->location, 1, GL_FALSE, &objectToWorld[0][0]);
  if (const Shader::Uniform* u = shader.WorldToObject()) {
    const Mat4 inverse = glm::inverse(objectToWorld);
    glUniformMatrix4fv(u->location, 1, GL_FALSE, &inverse[0][0]);
  }
  mesh.Draw();
  CountDraw(mesh.TriangleCount());
}

void Renderer::CountDraw(std::size_t triangles) {
  ++stats_.drawCalls;
  stats_.triangles += triangles;
}

bool Renderer::CheckGlErrors(const char* where) {
  bool clean = true;
  // glGetError hands back one flag per call, so the loop drains them all; a leftover would be
  // blamed on the next place that checks.
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
    LogError("GL error 0x", std::hex, e, std::dec, " at ", where);
    clean = false;
  }
  return clean;
}

}  // namespace bm
