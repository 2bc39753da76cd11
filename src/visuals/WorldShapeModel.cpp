#include "visuals/WorldShapeModel.h"

#include <cmath>
#include <array>
#include <map>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkyDome.h"
#include "world/WorldShape.h"
#include "visuals/HarbourParts.h"
#include "visuals/NightGlow.h"

namespace bm {
namespace {

struct ShapeModel {
  std::shared_ptr<const MeshData> body, glass;  // glass empty when the shape has no windows
};

// Equal shapes share their meshes (a harbour's lamp posts, its bollard rows).
ShapeModel ModelOf(const WorldShape& s) {
  using Key = std::array<float, 23>;
  struct Cached {
    std::weak_ptr<const MeshData> body, glass;
    bool hasGlass = false;
  };
  static std::map<Key, Cached> cache;
  const Key key{static_cast<float>(s.shape), static_cast<float>(s.role), s.center.x, s.center.y, s.center.z,
                s.size.x, s.size.y, s.size.z, s.color.x, s.color.y, s.color.z, s.color.w, s.trim.x, s.trim.y,
                s.trim.z, s.trim.w, s.accent.x, s.accent.y, s.accent.z, s.accent.w, static_cast<float>(s.variant),
                static_cast<float>(s.seed), s.role == ShapeRole::LAMP ? 1.0f : 0.0f};
  auto& entry = cache[key];
  ShapeModel model{entry.body.lock(), entry.glass.lock()};
  if (model.body && (model.glass || !entry.hasGlass)) return model;
  ShapeMeshes m;
  BuildShapeParts(s, m);
  model.body = std::make_shared<const MeshData>(m.body.Take());
  if (!m.glass.data().indices.empty()) model.glass = std::make_shared<const MeshData>(m.glass.Take());
  entry = {model.body, model.glass, model.glass != nullptr};
  return model;
}

}  // namespace

std::shared_ptr<const MeshData> WorldShapeMesh(const WorldShape& s) { return ModelOf(s).body; }

void DressWorldShape(WorldShape& s) {
  GameObject& o = s.gameObject();
  if (o.GetComponent<MeshRenderer>()) return;  // dressed already
  const ShapeModel model = ModelOf(s);
  auto* r = o.AddComponent<MeshRenderer>();
  r->SetMesh(model.body);
  if (model.glass) {
    GameObject* windows = CreateGameObject("Windows", &o.transform());
    auto* w = windows->AddComponent<MeshRenderer>();
    w->SetMesh(model.glass);
    w->material.SetColor("_EmissionColor", Vec4(1.0f, 0.82f, 0.5f, 1));
    w->material.SetFloat("_EmissionStrength", 0);
    windows->AddComponent<NightGlow>();
  }
  if (s.emissive || s.role == ShapeRole::LAMP) {
    r->material.SetColor("_Color", s.color * 0.3f);
    r->material.SetColor("_EmissionColor", s.color);
  }
  if (s.role == ShapeRole::LAMP) {
    // The glow that carries the lamp far out to sea, like a vessel's lamps; the
    // lamp's own character (steady, or the lighthouse's flash) comes with the data.
    auto* light = o.AddComponent<Light>();
    light->color = s.color;
    light->intensity = s.lightIntensity;
    light->range = s.lightRange;
    // A steady lamp lights the quay and the water around its post; the
    // lighthouse's beam sweeps far out and lights nothing near.
    light->reach = s.flashPeriod > 0 ? 0.0f : s.lightRange * 2.5f;
    light->flashPeriod = s.flashPeriod;
    light->flashOn = s.flashOn;
    // Set at once, so no frame shows a day lamp lit.
    o.AddComponent<HarbourLamp>()->LateUpdate();
  }
}

float HarbourLamp::Brightness(const Light& light, float sunElevationSine, double time) {
  // Between flashes the lantern keeps a faint glow, as the lamp inside it does.
  constexpr float kBetweenFlashes = 0.08f;
  return NightGlow::Strength(sunElevationSine) * (light.LitAt(time) ? 1.0f : kBetweenFlashes);
}

void HarbourLamp::Follow(float sunElevationSine, double time) {
  GameObject& o = gameObject();
  Light* light = o.GetComponent<Light>();
  if (!light) return;
  if (!(intensity_ >= 0)) intensity_ = light->intensity;
  const float night = NightGlow::Strength(sunElevationSine);
  // By day the lamp is out: no glow at all, not a black one.
  if (light->enabled() != (night > 0)) light->SetEnabled(night > 0);
  light->intensity = intensity_ * night;
  if (auto* r = o.GetComponent<MeshRenderer>())
    r->material.SetFloat("_EmissionStrength", Brightness(*light, sunElevationSine, time));
}

void HarbourLamp::LateUpdate() {
  const SkyDome* sky = SkyDome::instance.get();
  Follow(sky ? sky->SunDirection().y : 1.0f, gameObject().engine().time());
}

BM_REGISTER_COMPONENT(HarbourLamp)

// Every world shape brings its mesh when it is created.
const bool kShapesBringTheirMeshes = (WorldShape::buildModel = &DressWorldShape, true);

}  // namespace bm
