#include "visuals/VesselVisual.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/WaterMask.h"
#include "traffic/PropShipController.h"
#include "vessel/ShipController.h"
#include "weather/WeatherSystem.h"
#include "vessel/VesselLook.h"
#include "platform/render/SkyDome.h"
#include "visuals/NightGlow.h"
#include "visuals/VesselModel.h"

namespace bm {
namespace {

using NavLights = ShipEffectsController::LightType;

GameObject* Child(GameObject& parent, std::string name) {
  GameObject* o = CreateGameObject(std::move(name), &parent.transform());
  o->layer = parent.layer;
  return o;
}

// A child the template brought (a traffic ship's light sets), or a new one.
GameObject* FoundOrChild(GameObject& parent, const std::string& name) {
  if (Transform* t = parent.transform().Find(name)) return &t->gameObject();
  return Child(parent, name);
}

MeshRenderer* AddRenderer(GameObject& o, MeshData data) {
  auto* r = o.AddComponent<MeshRenderer>();
  r->SetMesh(std::make_shared<const MeshData>(std::move(data)));
  return r;
}

// An effect template placed on the model and scaled to the vessel; null when
// the template is missing (logged by the loader).
ParticleSystem* AddEffect(GameObject& owner, std::string_view path, Vec3 position, float scale) {
  const auto t = Resources::LoadTemplate(path);
  if (!t) return nullptr;
  GameObject* o = Instantiate(*t, &owner.transform());
  if (!o) return nullptr;
  o->transform().SetLocalPosition(position);
  ParticleSystem* ps = o->GetComponent<ParticleSystem>();
  if (!ps) return nullptr;
  ParticleRange& size = ps->main().startSize;
  size = ParticleRange(size.min * scale, size.max * scale);
  ps->shape().boxSize *= scale;
  ps->shape().radius *= scale;
  return ps;
}

}  // namespace

VesselVisual* VesselVisual::Build(VesselLook& look) {
  GameObject& owner = look.gameObject();
  if (auto* built = owner.GetComponent<VesselVisual>()) return built;
  auto* visual = owner.AddComponent<VesselVisual>();
  // The hull material whose emission the controller switches with the hour; there
  // from the vessel's creation, so the controller's first light call finds it.
  if (ShipController* ship = owner.GetComponentInParent<ShipController>())
    if (!ship->diffuseMat) ship->diffuseMat = std::make_shared<Material>();
  VesselMeshes meshes = BuildVesselModel(look);
  // The sea stays out of the hull: its deck's outline, from the keel to the masthead.
  auto* mask = owner.AddComponent<WaterMask>();
  mask->length = look.length;
  mask->beam = look.beam;
  mask->keel = -look.draft;
  mask->top = look.deckY();
  for (const Vec3& p : meshes.body.positions) mask->top = std::max(mask->top, p.y);
  mask->bowLength = std::clamp(look.bowLength, 0.02f, 0.9f);
  mask->sternLength = std::clamp(look.sternLength, 0.0f, 0.5f);
  mask->sternWidth = Clamp01(look.sternWidth);
  AddRenderer(*Child(owner, "Body"), std::move(meshes.body));
  MeshRenderer* windows = AddRenderer(*Child(owner, "Windows"), std::move(meshes.windows));
  windows->material.SetColor("_EmissionColor", look.windowColor);
  windows->material.SetFloat("_EmissionStrength", 0);
  visual->windows_ = windows;

  GameObject* lamps = FoundOrChild(owner, "Lamps");
  auto lampMesh = std::make_shared<const MeshData>(std::move(meshes.lamp));
  constexpr const char* kGroupNames[] = {"ANCHORED", "UNDERWAY", "NOT_UNDER_COMMAND", "NOT_UNDER_COMMAND_UNDERWAY",
                                         "RESTRICTED_MANEUVERABILITY"};
  for (int g = 0; g < 5; ++g) {
    GameObject* group = FoundOrChild(*lamps, kGroupNames[g]);
    visual->groups_[static_cast<std::size_t>(g)] = group;
    for (const LampPlacement& l : meshes.lamps) {
      bool member = false;
      for (NavLights t : l.groups) member = member || static_cast<int>(t) == g;
      if (!member) continue;
      GameObject* lamp = Child(*group, "Lamp");
      lamp->transform().SetLocalPosition(l.position);
      auto* r = lamp->AddComponent<MeshRenderer>();
      r->SetMesh(lampMesh);
      r->material.SetColor("_Color", Vec4(0.1f, 0.1f, 0.1f, 1));
      r->material.SetColor("_EmissionColor", l.color);
      auto* light = lamp->AddComponent<Light>();
      light->color = l.color;
      light->intensity = 1.5f;
      light->range = 2;
    }
    group->SetActive(false);
  }
  // A traffic ship's effects switch its light sets themselves.
  if (owner.GetComponentInParent<PropShipController>()) visual->lampsFollowShip = false;

  const float scale = std::clamp(look.beam / 6.0f, 0.6f, 5.0f);
  for (float side : {-0.25f, 0.25f})
    if (auto* ps = AddEffect(owner, "Effects/Wake", Vec3(side * look.beam, 0.2f, -look.length * 0.48f), scale)) {
      ps->emission().rateOverTime = 0;
      ps->main().startColor.w *= 0.6f;
      visual->wakes_.emplace_back(ps);
    }
  if (auto* ps = AddEffect(owner, "Effects/BowSpray", Vec3(0, 0.3f, look.length * 0.47f), scale))
    visual->sprays_.emplace_back(ps);
  for (const Funnel& f : look.funnels)
    if (auto* ps = AddEffect(owner, "Effects/Smoke", f.base + Vec3(0, f.height, 0), std::max(1.0f, f.radius)))
      visual->smokes_.emplace_back(ps);
  return visual;
}

void VesselVisual::LateUpdate() {
  ShipController* ship = gameObject().GetComponentInParent<ShipController>();
  if (ship) {
    // The controller switches the emission of the hull material it holds; the
    // windows are that material's glowing part.
    if (MeshRenderer* w = windows_.get(); w && ship->diffuseMat)
      w->material.SetFloat("_EmissionStrength", ship->diffuseMat->GetFloat("_EmissionStrength", 0));
  } else if (PropShipController* prop = gameObject().GetComponentInParent<PropShipController>();
             prop && prop->diffuseMat && WeatherSystem::instance) {
    // Traffic: the windows its controller lights by the weather's hour.
    if (MeshRenderer* w = windows_.get())
      w->material.SetFloat("_EmissionStrength", prop->diffuseMat->GetFloat("_EmissionStrength", 0));
  } else if (MeshRenderer* w = windows_.get()) {
    // Without a weather system: lit from dusk to dawn.
    const SkyDome* sky = SkyDome::instance.get();
    w->material.SetFloat("_EmissionStrength", sky ? NightGlow::Strength(sky->SunDirection().y) : 0.0f);
  }
  if (effectsFollowShip) {
    // Speed over the ground from the model's own motion, smoothed.
    const Vec3 p = transform().position();
    const float dt = Time::deltaTime();
    if (moved_ && dt > 0) {
      const Vec3 d = p - lastPosition_;
      const float now = std::sqrt(d.x * d.x + d.z * d.z) / dt;
      if (now < 100) speed_ += (now - speed_) * Clamp01(dt * 2);  // a jump is a relocation, not speed
    }
    lastPosition_ = p;
    moved_ = true;
    const bool anchored = !ship || !ship->ship || ship->ship->anchored;
    // The wake is laid by the distance sailed (its template's rate per metre), so
    // it trails behind instead of piling up at the stern when slow.
    for (const Ref<ParticleSystem>& w : wakes_)
      if (w) w->emission().enabled = !anchored && speed_ > 0.5f;
    for (const Ref<ParticleSystem>& s : sprays_)
      if (s) s->emission().rateOverTime = speed_ > 2 ? speed_ * 2.0f : 0;
    for (const Ref<ParticleSystem>& s : smokes_)
      if (s) s->emission().rateOverTime = anchored ? 1.5f : 8;
  }
  if (!lampsFollowShip) return;
  // Traffic (no controller of the player's kind) shows the lights of a ship under way.
  int lit = static_cast<int>(ship ? NavLights::NOT_UNDER_COMMAND : NavLights::UNDERWAY);
  if (ship && ship->ship) {
    if (ship->ship->anchored) lit = static_cast<int>(NavLights::ANCHORED);
    else if (ship->ship->thrust == Ship::Thrust::BACKWARD) lit = static_cast<int>(NavLights::RESTRICTED_MANEUVERABILITY);
    else if (ship->ship->thrust != Ship::Thrust::OFF) lit = static_cast<int>(NavLights::UNDERWAY);
  }
  if (lit == lit_) return;
  lit_ = lit;
  for (std::size_t g = 0; g < groups_.size(); ++g)
    if (GameObject* group = groups_[g].get()) group->SetActive(static_cast<int>(g) == lit);
}

BM_REGISTER_COMPONENT(VesselVisual)

// Every vessel look brings its model when it is created.
const bool kLooksBringTheirModels = (VesselLook::buildModel = [](VesselLook& look) { VesselVisual::Build(look); }, true);

}  // namespace bm
