// An offscreen shot: its own framebuffer, light and camera, the frame's state put back after.
#include "platform/render/PictureStudio.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkyRenderer.h"

namespace bm {

PictureStudio::PictureStudio(Renderer& renderer) : renderer_(renderer) {}
PictureStudio::~PictureStudio() = default;

// Columns and rows that do not fill a block are dropped: a width of 5 at factor 2 gives 2.
Pixels Downsample(const Pixels& image, int factor) {
  if (factor <= 1) return image;
  Pixels out;
  out.width = image.width / factor;
  out.height = image.height / factor;
  out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
  const int samples = factor * factor;
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (int dy = 0; dy < factor; ++dy)
          for (int dx = 0; dx < factor; ++dx)
            sum += image.rgba[((static_cast<std::size_t>(y) * factor + dy) * image.width + x * factor + dx) * 4 + c];
        // Adding half the sample count rounds to nearest: at factor 2, a sum of 43 gives (43 + 2)
        // / 4 = 11, and a sum of 42 also gives 11.
        out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4 + c] =
            static_cast<std::uint8_t>((sum + samples / 2) / samples);
      }
  return out;
}

Pixels PictureStudio::Draw(const PictureShot& shot) {
  const int factor = std::max(shot.supersample, 1);
  auto target = RenderTarget::Create(shot.width * factor, shot.height * factor);
  if (!target) return {};
  // A refusal is remembered, so the sky is tried once per studio; pictures are then drawn without
  // it.
  if (!sky_ && !skyRefused_) {
    sky_ = SkyRenderer::Create();
    skyRefused_ = !sky_;
  }

  // Errors the frame's passes left are not this picture's: only its own may refuse it.
  for (int i = 0; i < 32 && glGetError() != GL_NO_ERROR; ++i) {
  }
  // What the frame had bound and set, to be put back.
  GLint framebuffer = 0, viewport[4] = {};
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
  glGetIntegerv(GL_VIEWPORT, viewport);
  // A copy, since g below writes into the renderer's own globals.
  const ShaderGlobalValues frameGlobals = std::as_const(renderer_).Globals();

  CameraView camera = shot.camera;
  camera.aspect = static_cast<float>(shot.width) / static_cast<float>(shot.height);
  const SkyLight light = SkyLighting(shot.sky);
  ShaderGlobalValues& g = renderer_.Globals();
  WriteSkyGlobals(shot.sky, light, g);
  g.sceneCounts = Vec4(0);   // no lamps, no hulls keeping a sea out
  g.shadowParams = Vec4(0);  // no shadow map
  // A fixed time keeps the moment of drawing out of the picture.
  renderer_.SetTime(0);
  renderer_.SetCamera(camera);
  target->Bind();
  renderer_.BeginFrame(target->Width(), target->Height(), Vec4(light.horizonColor, 1), /*keepTarget=*/true);
  for (const PictureMesh& m : shot.meshes) {
    if (!m.mesh || m.mesh->indices.empty()) continue;
    // A copy, so the fallback shader is not written into the shot. An empty name or "Standard"
    // falls back without a warning.
    Material material = m.material;
    if (!material.GetShader()) {
      if (!material.ShaderName().empty() && material.ShaderName() != "Standard")
        LogWarning("Pictures: no shader named \"", material.ShaderName(), "\" for a picture; using the standard one");
      material.SetShader(renderer_.StandardShader());
    }
    // Built for this one draw and gone at the end of the loop pass; the shot keeps the mesh data.
    const Mesh gpu(*m.mesh, "picture");
    renderer_.DrawMesh(gpu, material, m.objectToWorld);
  }
  if (sky_) sky_->Draw(renderer_);
  // Read back before the frame's own framebuffer is bound again.
  Pixels drawn{target->Width(), target->Height(), target->ReadColor()};

  // The frame's state is put back before the error check, so a refused picture leaves it restored
  // too.
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  renderer_.Globals() = frameGlobals;
  if (!Renderer::CheckGlErrors("drawing a picture")) return {};
  Pixels picture = Downsample(drawn, factor);
  // Alpha is every fourth byte from index 3; the picture is made opaque whatever the drawing left
  // there.
  for (std::size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
  // Counts finished pictures only; the early returns above skip it.
  ++drawn_;
  return picture;
}

}  // namespace bm
