#pragma once
// Draws every canvas over the 3D scene: lays the interface out for the frame's
// size, builds its pieces (UiMesh) and draws them in one pass, each draw with the
// shader of its shade (UiShaders), the glyph atlas or its sprite. Needs a
// current GL context for its whole life; the windowed game adds it as an
// overlay pass:
//
//   render.AddOverlayPass(UiRenderer::kOverlayOrder, UiRenderer::Pass());
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/render/RenderSystem.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiShaders.h"

namespace bm {

class Renderer;
class Shader;
class Texture;

class UiRenderer {
 public:
  static constexpr int kOverlayOrder = 500;  // after the scene, before the fades (1000)

  UiRenderer();
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Counts its draws and triangles into the renderer's figures (--stats).
  void Draw(Renderer& renderer, int width, int height);
  const UiMesh& mesh() const { return mesh_; }
  UiMesh& mesh() { return mesh_; }

  // An overlay pass that makes its renderer on first use.
  static RenderSystem::OverlayPass Pass();

 private:
  unsigned SpriteHandle(const std::string& path);
  // A picture the game made (platform/render/Pictures.h), or 0 while it is not there.
  unsigned PictureHandle(const std::string& name);
  void UploadAtlas();

  UiShaders shaders_;
  std::map<const Shader*, Vec2> screenOf_;  // the screen size each shader's uniforms hold
  unsigned vao_ = 0, buffer_ = 0, atlas_ = 0;
  int atlasStored_ = 0;  // the atlas's size the texture was made at; 0 before its first upload
  GlyphAtlas atlas_cpu_;
  UiMesh mesh_;
  std::map<std::string, std::shared_ptr<Texture>> sprites_;
  struct ShownPicture {
    std::shared_ptr<Texture> texture;
    std::uint64_t version = 0;
  };
  std::map<std::string, ShownPicture> pictures_;
};

}  // namespace bm
