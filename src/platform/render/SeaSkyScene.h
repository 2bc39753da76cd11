#pragma once
// The sea under the sky, on its own: the scene that pictures, benchmarks and
// tests of the renderer share. It draws the ocean with a material the caller
// fills, then the sky, for a camera, a sky state and a game time.
#include <filesystem>
#include <memory>

#include "platform/render/CameraView.h"
#include "platform/render/Material.h"
#include "platform/render/SkyModel.h"

namespace bm {

class OceanSurface;
class Renderer;
class SkyRenderer;

// Which passes a frame draws (all by default); benchmarks and tests time or
// check them one at a time.
struct ScenePasses {
  bool sea = true;
  bool sky = true;
};

class SeaSkyScene {
 public:
  // Null (logged) when a shader cannot be built. Needs a current context.
  static std::unique_ptr<SeaSkyScene> Create();
  ~SeaSkyScene();

  Material& OceanMaterial() { return oceanMaterial_; }
  OceanSurface& Ocean() { return *ocean_; }

  // Draws into the bound framebuffer of `width` x `height` (the camera's aspect
  // is taken from it). The sky state sets the light and the globals.
  void Render(Renderer& renderer, CameraView camera, const SkyState& sky, float time, int width, int height,
              ScenePasses passes = {});

 private:
  SeaSkyScene(std::unique_ptr<OceanSurface> ocean, std::unique_ptr<SkyRenderer> sky);

  std::unique_ptr<OceanSurface> ocean_;
  std::unique_ptr<SkyRenderer> sky_;
  Material oceanMaterial_;
};

// A moderate swell from the south-west: three waves of 160, 100 and 55 m.
void SetExampleSwell(Material& ocean);
// A steep, short storm sea.
void SetExampleStormSea(Material& ocean);
// A camera on a bridge 18 m above the sea, looking a little down, heading `yaw`.
CameraView BridgeCamera(float yawDegrees = 0);

// Renders the scene offscreen at `width` x `height` and writes a PNG.
bool WriteSeaSkyPicture(Renderer& renderer, SeaSkyScene& scene, const CameraView& camera, const SkyState& sky,
                        float time, const std::filesystem::path& png, int width = 1280, int height = 720);

}  // namespace bm
