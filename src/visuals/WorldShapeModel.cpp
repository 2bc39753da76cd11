#include "visuals/WorldShapeModel.h"

#include <cmath>
#include <map>
#include <tuple>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkyDome.h"
#include "world/WorldShape.h"
#include "visuals/MeshBuilder.h"
#include "visuals/NightGlow.h"

namespace bm {
namespace {

// Window bands on the long walls of a building, dark glass that is lit at night.
void AddBuildingWindows(MeshBuilder& b, Vec3 c, Vec3 size) {
  constexpr float kStorey = 4.0f, kProud = 0.05f;
  const Vec4 glass(0.08f, 0.1f, 0.13f, 1);
  const int storeys = static_cast<int>(size.y / kStorey);
  for (int s = 0; s < storeys; ++s) {
    const float y0 = c.y - size.y * 0.5f + (static_cast<float>(s) + 0.4f) * kStorey, y1 = y0 + 1.4f;
    const float x0 = c.x - size.x * 0.5f + 2, x1 = c.x + size.x * 0.5f - 2;
    const float zf = c.z + size.z * 0.5f + kProud, zb = c.z - size.z * 0.5f - kProud;
    if (x1 <= x0) continue;
    b.Quad(Vec3(x1, y0, zf), Vec3(x1, y1, zf), Vec3(x0, y1, zf), Vec3(x0, y0, zf), glass);
    b.Quad(Vec3(x0, y0, zb), Vec3(x0, y1, zb), Vec3(x1, y1, zb), Vec3(x1, y0, zb), glass);
  }
}

}  // namespace

std::shared_ptr<const MeshData> WorldShapeMesh(const WorldShape& s) {
  using Key = std::tuple<int, int, float, float, float, float, float, float, float, float, float, float>;
  static std::map<Key, std::weak_ptr<const MeshData>> cache;
  const Key key{static_cast<int>(s.shape), static_cast<int>(s.role), s.center.x, s.center.y, s.center.z, s.size.x,
                s.size.y, s.size.z, s.color.x, s.color.y, s.color.z, s.color.w};
  if (auto hit = cache[key].lock()) return hit;
  MeshBuilder b;
  if (s.shape == ShapeKind::CYLINDER) {
    const float radius = 0.25f * (std::abs(s.size.x) + std::abs(s.size.z));
    const int sides = radius > 20 ? 32 : 16;
    b.Cylinder(s.center - Vec3(0, s.size.y * 0.5f, 0), radius, s.size.y, s.color, sides);
  } else {
    // Land and long quays are split so the fog of the distance falls across them.
    b.Box(s.center, s.size, s.color, false, 500);
  }
  auto mesh = std::make_shared<const MeshData>(b.Take());
  cache[key] = mesh;
  return mesh;
}

void DressWorldShape(WorldShape& s) {
  GameObject& o = s.gameObject();
  if (o.GetComponent<MeshRenderer>()) return;  // dressed already
  auto* r = o.AddComponent<MeshRenderer>();
  r->SetMesh(WorldShapeMesh(s));
  if (s.role == ShapeRole::BUILDING && s.shape == ShapeKind::BOX) {
    MeshBuilder b;
    AddBuildingWindows(b, s.center, s.size);
    if (!b.data().indices.empty()) {
      GameObject* windows = CreateGameObject("Windows", &o.transform());
      auto* w = windows->AddComponent<MeshRenderer>();
      w->SetMesh(std::make_shared<const MeshData>(b.Take()));
      w->material.SetColor("_EmissionColor", Vec4(1.0f, 0.82f, 0.5f, 1));
      w->material.SetFloat("_EmissionStrength", 0);
      windows->AddComponent<NightGlow>();
    }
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
