#pragma once
// Draws the scene at frame step 8: the renderers' meshes, the sea, the sky, the
// glows of lights and the particle systems' billboards (by their picture
// names: "soft", "streak", "flake", "bolt"), the sun's flare, then the overlay passes
// (the user interface, then the fades). Components register themselves; the
// system draws only once attached to a GL context (windowed runs), and does
// nothing headless.
//
// Objects moved by a rigid body are drawn where they were between the last two
// physics steps, by the engine's step fraction, so that 50 Hz physics looks
// smooth at any frame rate; the main camera rides along with what it follows
// (Camera::follows).
// A jump of more than kTeleportDistance in one step, or ResetInterpolation, draws
// the object where it is.
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"
#include "platform/render/FrameReport.h"

namespace bm {

class GameObject;
class Light;
class MeshRenderer;
class Renderer;
class WaterMask;
struct CameraView;

class RenderSystem : public EngineSystem {
 public:
  static constexpr float kTeleportDistance = 10;  // metres in one physics step

  RenderSystem();
  ~RenderSystem() override;

  // Starts drawing into the current GL context at `width` x `height` pixels.
  // False (logged) when the shaders cannot be built.
  bool Attach(int width, int height);
  // Releases every GL object; call while the context is still current.
  void Detach();
  bool attached() const { return gpu_ != nullptr; }
  void SetViewport(int width, int height);
  // When on, each pass waits for the rasteriser so its time can be measured.
  void SetTiming(bool on) { timing_ = on; }
  const FrameReport& LastFrame() const { return report_; }
  Renderer* renderer();

  // Drawn after the scene in ascending order (user interface, then fades);
  // passes of a negative order are drawn first, right after the screen is
  // cleared, as the backdrop the scene is drawn over.
  using OverlayPass = std::function<void(Renderer&, int width, int height)>;
  // Asked of the first pass over the scene, before the scene's picture is
  // spread over the window: the share of its light to keep there (1 keeps it
  // all). A dim the pass would lay over the whole window costs nothing in that
  // spreading, and a blended pass over every pixel in the pass; the pass finds
  // what was done in Renderer::SceneShade().
  using SceneShadeQuery = std::function<float(int width, int height)>;
  void AddOverlayPass(int order, OverlayPass pass, SceneShadeQuery shade = {});

  void Add(MeshRenderer& renderer);
  void Remove(MeshRenderer& renderer);
  void Add(Light& light);
  void Remove(Light& light);
  void Add(WaterMask& mask);
  void Remove(WaterMask& mask);

  // Draws `body` where it is from now on, without blending from before.
  void ResetInterpolation(const GameObject& body);
  // Where an object is drawn this frame: its world matrix, moved with the body
  // that carries it to where that body stood between the last two physics steps.
  Mat4 DrawnMatrix(const GameObject& object);

  void FixedStep(float dt) override;
  void Render() override;

  struct Gpu;

 private:
  struct BodyPose {
    Ref<GameObject> body;
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    bool recorded = false;
  };
  Mat4 BodyCorrection(const GameObject& body);
  // The overlay passes behind the scene, or over it, at this size.
  void DrawPasses(bool behindScene, int width, int height);
  // What the first pass over the scene asks of its picture (1 when it asks nothing).
  float SceneShade(int width, int height) const;
  // The nearest lamps and water masks into the shader globals.
  void GatherSceneLights(const CameraView& view, double now);
  // The sun's shadow map for this view; false where none is cast (the level, a low sun).
  bool DrawShadows(const CameraView& view, Vec3 towardsSun, Vec3 sunColor);
  // The foam meshes gathered by the mesh pass, blended over the sea.
  void DrawFoam();
  std::unordered_map<const GameObject*, Mat4> corrections_;  // this frame's, per body

  std::unique_ptr<Gpu> gpu_;
  int width_ = 1, height_ = 1;
  bool timing_ = false;
  FrameReport report_;
  std::vector<Ref<MeshRenderer>> meshRenderers_;
  std::vector<Ref<Light>> lights_;
  std::vector<Ref<WaterMask>> waterMasks_;
  struct Overlay {
    int order;
    OverlayPass pass;
    SceneShadeQuery shade;
  };
  std::vector<Overlay> overlays_;
  std::unordered_map<const GameObject*, BodyPose> bodies_;
};

// The render system of the current engine, for game code (no-op headless).
void ResetInterpolation(const GameObject& body);

}  // namespace bm
