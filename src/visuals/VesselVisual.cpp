#include "visuals/VesselVisual.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "vessel/ShipController.h"
#include "vessel/VesselLook.h"
#include "visuals/VesselModel.h"

namespace bm {
namespace {

using NavLights = ShipEffectsController::LightType;

GameObject* Child(GameObject& parent, std::string name) {
  GameObject* o = CreateGameObject(std::move(name), &parent.transform());
  o->layer = parent.layer;
  return o;
}

MeshRenderer* AddRenderer(GameObject& o, MeshData data) {
  auto* r = o.AddComponent<MeshRenderer>();
  r->SetMesh(std::make_shared<const MeshData>(std::move(data)));
  return r;
}

}  // namespace

VesselVisual* VesselVisual::Build(VesselLook& look) {
  GameObject& owner = look.gameObject();
  auto* visual = owner.AddComponent<VesselVisual>();
  VesselMeshes meshes = BuildVesselModel(look);
  AddRenderer(*Child(owner, "Body"), std::move(meshes.body));
  MeshRenderer* windows = AddRenderer(*Child(owner, "Windows"), std::move(meshes.windows));
  windows->material.SetColor("_EmissionColor", look.windowColor);
  windows->material.SetFloat("_EmissionStrength", 0);
  visual->windows_ = windows;

  GameObject* lamps = Child(owner, "Lamps");
  auto lampMesh = std::make_shared<const MeshData>(std::move(meshes.lamp));
  constexpr const char* kGroupNames[] = {"ANCHORED", "UNDERWAY", "NOT_UNDER_COMMAND", "NOT_UNDER_COMMAND_UNDERWAY",
                                         "RESTRICTED_MANEUVERABILITY"};
  for (int g = 0; g < 5; ++g) {
    GameObject* group = Child(*lamps, kGroupNames[g]);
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
  return visual;
}

void VesselVisual::LateUpdate() {
  ShipController* ship = gameObject().GetComponentInParent<ShipController>();
  if (ship) {
    // The controller switches the emission of the hull material it holds; the
    // windows are that material's glowing part.
    if (!ship->diffuseMat) ship->diffuseMat = std::make_shared<Material>();
    if (MeshRenderer* w = windows_.get())
      w->material.SetFloat("_EmissionStrength", ship->diffuseMat->GetFloat("_EmissionStrength", 0));
  }
  if (!lampsFollowShip) return;
  int lit = static_cast<int>(NavLights::NOT_UNDER_COMMAND);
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

}  // namespace bm
