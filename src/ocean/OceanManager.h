#pragma once
// A sea drawn as a mesh whose vertices are moved on the processor: two crossed
// sine swells (ocean/MeshSwell.h) written into the mesh every frame, a swell
// that builds up over tens of seconds and dies down while a harbour model
// stands near the player (world/EnvironmentSpawner's hasPort), a colour that
// follows the hour of the sky, and a camera that may not go as low in a high
// swell. It answers no height queries: hulls float on the wave field
// (ocean/OceanManagerNew.h) only, so a scene carries one or the other.
//
// The object's MeshRenderer draws it (added when missing); without a mesh of its
// own the sea makes a flat square grid of `gridSize` metres in `gridCells` cells.
//
// Authored (assets/scenes/MeshSea.json):
//   { "type": "OceanManager", "amplitude": 2, "gridSize": 240, "gridCells": 60,
//     "material": { "_Freq": 1.5, "_Speed": 2, "_WorldScale": 20 },
//     "color": { "colorKeys": [[0, 0.02, 0.05, 0.1], [0.5, 0.1, 0.35, 0.45], [1, 0.02, 0.05, 0.1]] } }
#include <memory>
#include <vector>

#include "ocean/MeshSwell.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Gradient.h"
#include "platform/render/MeshData.h"

namespace bm {

class CameraController;
class Material;
class MeshRenderer;

class OceanManager : public Component {
  BM_COMPONENT(OceanManager)
 public:
  static inline Ref<OceanManager> instance;

  Gradient color;                // sea colour over the day, at hour / 24
  float waveMultiplier = 0;      // swell target: 0 while a harbour model stands, 1 otherwise
  float waveMultiplierLerp = 0;  // the target, smoothed
  float amplitude = 2;           // m, full swell amplitude
  float ampWithMultiplier = 2;   // m, amplitude x waveMultiplierLerp
  float amplitudeLerp = 0;       // m, the amplitude in use
  float updateColorRate = 1;     // s before the colour starts to follow the hour
  float updateColorTime = 1;     // s of frame time so far
  Ref<CameraController> cameraController;  // the camera's, taken when first needed

  // The surface material's swell settings, put on the material when the sea is
  // made and read back from it.
  struct MaterialFields {
    float freq = 1, speed = 1, worldScale = 1;
    template <class V>
    void VisitFields(V& v) {
      v("_Freq", freq, Range{-1000, 1000});
      v("_Speed", speed, Range{0.001f, 100000});        // divides: never 0
      v("_WorldScale", worldScale, Range{0.001f, 100000});  // divides: never 0
    }
  };

  template <class V>
  void VisitFields(V& v) {
    v("color", color);
    v("waveMultiplier", waveMultiplier, Range{0, 1});
    v("waveMultiplierLerp", waveMultiplierLerp, Range{0, 1});
    v("amplitude", amplitude, Range{0, 1000});
    v("amplitudeLerp", amplitudeLerp, Range{0, 1000});
    v("updateColorRate", updateColorRate, Range{0, 3600});
    v("material", material_);
    v("gridSize", gridSize_, Range{1, 100000});
    v("gridCells", gridCells_, Range{1, 512});
  }

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // The surface's material (its renderer's own instance) and its vertices.
  Material* mat() const;
  const std::vector<Vec3>& vertices() const { return mesh_->positions; }
  // The copies of "_Freq", "_Speed" and "_WorldScale" read when the sea was made.
  const SwellSettings& swell() const { return swell_; }

 private:
  void Waves(float dt);
  void Colour(float dt);

  MaterialFields material_;
  float gridSize_ = 200;  // m
  int gridCells_ = 64;
  SwellSettings swell_;
  Ref<MeshRenderer> renderer_;
  std::shared_ptr<MeshData> mesh_ = std::make_shared<MeshData>();
};

}  // namespace bm
