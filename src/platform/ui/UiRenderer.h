#pragma once
// Draws every canvas over the 3D scene: lays the interface out for the frame's
// size, builds its pieces (UiMesh) and draws them in one pass, each draw with the
// shader of its shade (UiShaders), the glyph atlas or its sprite. Needs a
// current GL context for its whole life; the windowed game adds it as an
// overlay pass:
//
//   const auto ui = UiRenderer::Pass();
//   render.AddOverlayPass(UiRenderer::kOverlayOrder, ui.draw, ui.sceneShade);
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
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

  // Lays the interface out and builds its pieces for this frame's Draw: the
  // share of light a dim over the whole window keeps (1 when there is none).
  float Prepare(int width, int height);
  // Counts its draws and triangles into the renderer's figures (--stats). A
  // dim over the whole window is left out when the renderer says the scene
  // under it was darkened by it already (Renderer::SceneShade).
  void Draw(Renderer& renderer, int width, int height);
  const UiMesh& mesh() const { return mesh_; }
  UiMesh& mesh() { return mesh_; }

  // The overlay pass, and what it asks of the scene's picture under it, sharing
  // one renderer made on first use.
  struct Passes {
    RenderSystem::OverlayPass draw;
    RenderSystem::SceneShadeQuery sceneShade;
  };
  static Passes Pass();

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
  std::optional<Vec2> prepared_;  // the screen size the pieces were built for, until drawn
  std::map<std::string, std::shared_ptr<Texture>> sprites_;
  struct ShownPicture {
    std::shared_ptr<Texture> texture;
    std::uint64_t version = 0;
  };
  std::map<std::string, ShownPicture> pictures_;
};

}  // namespace bm
