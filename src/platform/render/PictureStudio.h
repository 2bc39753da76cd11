#pragma once
// Draws a picture away from the screen: a few meshes seen from one camera under
// the game's sky, into a framebuffer of its own, read back as pixels. The scene's
// own frame is left as it was (its globals, its framebuffer). Drawn larger and
// averaged down, so edges come out smooth on any driver. Needs a current context.
#include <memory>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/CameraView.h"
#include "platform/render/Material.h"
#include "platform/render/MeshData.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/SkyModel.h"

namespace bm {

class Renderer;
class SkyRenderer;

struct PictureMesh {
  std::shared_ptr<const MeshData> mesh;
  Material material{"Standard"};  // "Standard" (or unnamed) is the plain lit shader
  Mat4 objectToWorld{1.0f};
};

struct PictureShot {
  int width = 480;
  int height = 270;
  int supersample = 2;  // drawn this many times larger each way, then averaged
  std::vector<PictureMesh> meshes;
  CameraView camera;  // its aspect is the picture's
  SkyState sky;       // the light, the sky behind and the haze
};

class PictureStudio {
 public:
  explicit PictureStudio(Renderer& renderer);
  ~PictureStudio();
  PictureStudio(const PictureStudio&) = delete;
  PictureStudio& operator=(const PictureStudio&) = delete;

  // Empty pixels (logged) when the framebuffer or a shader is refused.
  Pixels Draw(const PictureShot& shot);
  int drawn() const { return drawn_; }

 private:
  Renderer& renderer_;
  std::unique_ptr<SkyRenderer> sky_;
  bool skyRefused_ = false;
  int drawn_ = 0;
};

// Averages each `factor` x `factor` block of an image into one pixel.
Pixels Downsample(const Pixels& image, int factor);

}  // namespace bm
