/*
 * Animates a private copy of the sea's mesh on the processor. Awake finds or adds the renderer,
 * fills the mesh and sets up the material; Update then runs the waves before the colour. The swell
 * passes through two lags in series, first the harbour multiplier and then the amplitude, and the
 * smoothed amplitude drives the vertices, the material and the camera limit alike.
 */
#include "ocean/OceanManager.h"

#include "camera/CameraController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkyDome.h"
#include "world/EnvironmentSpawner.h"

namespace bm {

namespace {

// A flat square of `size` metres in `cells` x `cells` quads, centred on the object.
MeshData FlatGrid(float size, int cells) {
  MeshData m;
  // A row of cells needs one more vertex than it has cells: 64 cells give 65 x 65 = 4225 vertices.
  const int n = cells + 1;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      m.positions.emplace_back((i / float(cells) - 0.5f) * size, 0, (j / float(cells) - 0.5f) * size);
      m.normals.emplace_back(0, 1, 0);
    }
  for (int j = 0; j < cells; ++j)
    for (int i = 0; i < cells; ++i) {
      // a and b are neighbours along x, c and d the same pair one row further along z; the two
      // triangles share the edge b-c.
      const auto a = std::uint32_t(j * n + i), b = a + 1, c = a + std::uint32_t(n), d = c + 1;
      m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
    }
  return m;
}

}  // namespace

void OceanManager::Awake() {
  instance = this;
  MeshRenderer* r = GetComponent<MeshRenderer>();
  if (!r) r = gameObject().AddComponent<MeshRenderer>();
  renderer_ = r;
  *mesh_ = r->mesh ? *r->mesh : FlatGrid(gridSize_, gridCells_);
  // Shares the sea's own copy with the renderer, so that moving vertices does not alter the mesh
  // it was copied from.
  r->SetMesh(mesh_);
  Material& m = r->GetMaterial();
  m.SetShaderName("MeshSea");
  m.SetFloat("_Freq", material_.freq);
  m.SetFloat("_Speed", material_.speed);
  m.SetFloat("_WorldScale", material_.worldScale);
  swell_ = {m.GetFloat("_Freq"), m.GetFloat("_Speed"), m.GetFloat("_WorldScale")};
  m.SetFloat("_Amp", amplitude);
}

void OceanManager::OnDestroy() {
  // Another sea may have taken over `instance` since, and its reference must survive this one's
  // destruction.
  if (instance.get() == this) instance.reset();
}

Material* OceanManager::mat() const {
  MeshRenderer* r = renderer_.get();
  return r ? &r->GetMaterial() : nullptr;
}

void OceanManager::Update() {
  const float dt = Time::deltaTime();
  Waves(dt);
  Colour(dt);
}

void OceanManager::Waves(float dt) {
  // Without a spawner the multiplier keeps its authored value.
  if (const EnvironmentSpawner* spawner = EnvironmentSpawner::instance.get())
    waveMultiplier = spawner->hasPort ? 0.0f : 1.0f;
  waveMultiplierLerp = SwellLag(waveMultiplierLerp, waveMultiplier, dt);
  ampWithMultiplier = waveMultiplierLerp * amplitude;

  // The amplitude of the frame before, the clock of the game.
  const float a = amplitudeLerp, t = Time::time();
  const Transform& tf = transform();
  const Vec3 at = tf.position(), scale = tf.lossyScale();
  const Quat turn = tf.rotation();
  Material* m = mat();
  for (Vec3& v : mesh_->positions) {
    // Last frame's height has to go first: on a tilted object it would turn into an x or z offset
    // and shift the phase of the swell.
    v.y = 0;
    v.y = SwellHeight(a, t, at, turn * (scale * v), swell_);
  }
  if (m && !mesh_->positions.empty()) {
    m->SetFloat("t", SwellPhase(t, swell_));
    m->SetFloat("t2", SwellPhase2(t, swell_));
  }

  amplitudeLerp = SwellLag(amplitudeLerp, ampWithMultiplier, dt);
  if (m) m->SetFloat("_Amp", amplitudeLerp);
  if (!mesh_->positions.empty()) {
    // Normals are recomputed only for a mesh that has one per vertex; other meshes just get their
    // moved positions announced.
    if (mesh_->normals.size() == mesh_->positions.size()) mesh_->RecalculateNormals();
    if (MeshRenderer* r = renderer_.get()) r->MeshChanged();
  }

  // A scene without a camera controller has no camera limit to set.
  if (!cameraController) cameraController = CameraController::instance;
  if (CameraController* cam = cameraController.get())
    cam->clampAngleValue = CameraLimit(cam->clampAngleValue, amplitudeLerp, dt);
}

void OceanManager::Colour(float dt) {
  updateColorTime += dt;
  // The timer is not reset, so this is a one-off delay: from the defaults of 1 and 1 the first
  // frame with a positive dt passes, and the colour follows the sky from then on.
  if (updateColorTime <= updateColorRate) return;
  // The gradient runs over 0 to 1, so hour 12 reads it at 0.5.
  if (const SkyDome* sky = SkyDome::instance.get())
    if (Material* m = mat()) m->SetColor("_Color1", color.Evaluate(sky->hour / 24));
}

BM_REGISTER_COMPONENT(OceanManager)

}  // namespace bm
