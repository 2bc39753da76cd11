// Instanced billboard quads.
#include "platform/render/BillboardRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

#include "platform/render/CameraView.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/render/shaders/ShaderSources.h"

namespace bm {

static_assert(sizeof(Billboard) == 12 * sizeof(float), "Billboard is uploaded as three vec4 per instance");

std::unique_ptr<BillboardRenderer> BillboardRenderer::Create() {
  auto shader = Shader::Create("Billboard", {ShaderSources::kSkyColorFunctions, ShaderSources::kBillboardVertex},
                               {ShaderSources::kSkyColorFunctions, ShaderSources::kBillboardFragment});
  if (!shader) return nullptr;
  return std::unique_ptr<BillboardRenderer>(new BillboardRenderer(std::move(shader)));
}

BillboardRenderer::BillboardRenderer(std::shared_ptr<Shader> shader) : shader_(std::move(shader)), material_(shader_) {
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(Billboard), reinterpret_cast<void*>(offsetof(Billboard, position)));
  glVertexAttribDivisor(4, 1);
  glEnableVertexAttribArray(5);
  glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, sizeof(Billboard), reinterpret_cast<void*>(offsetof(Billboard, color)));
  glVertexAttribDivisor(5, 1);
  glEnableVertexAttribArray(6);
  glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Billboard), reinterpret_cast<void*>(offsetof(Billboard, stretch)));
  glVertexAttribDivisor(6, 1);
  glBindVertexArray(0);
}

BillboardRenderer::~BillboardRenderer() {
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vao_);
}

void BillboardRenderer::Draw(Renderer& renderer, const CameraView& camera, std::span<const Billboard> billboards,
                             std::shared_ptr<const Texture> texture) {
  Draw(renderer, camera, billboards, BillboardStyle{std::move(texture)});
}

void BillboardRenderer::Draw(Renderer& renderer, const CameraView& camera, std::span<const Billboard> billboards,
                             const BillboardStyle& style) {
  if (billboards.empty()) return;
  // Far ones first, so blending layers them correctly.
  sorted_.assign(billboards.begin(), billboards.end());
  const Vec3 eye = camera.position;
  const Vec3 forward = camera.Forward();
  std::sort(sorted_.begin(), sorted_.end(), [&](const Billboard& a, const Billboard& b) {
    return glm::dot(a.position - eye, forward) > glm::dot(b.position - eye, forward);
  });

  // Without a texture the sampler gets the renderer's white one and goes unread.
  material_.SetTexture("_MainTex", style.texture);
  material_.SetFloat("_UseTexture", style.texture ? 1.0f : 0.0f);
  material_.SetFloat("_Lit", style.additive ? 0.0f : 1.0f);
  if (!renderer.UseMaterial(material_)) return;
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, style.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  if (!style.depthTest) glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sorted_.size() * sizeof(Billboard)), sorted_.data(),
               GL_STREAM_DRAW);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(sorted_.size()));
  glBindVertexArray(0);
  glEnable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  renderer.CountDraw(2 * sorted_.size());
}

}  // namespace bm
