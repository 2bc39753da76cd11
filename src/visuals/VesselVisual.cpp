#include "visuals/VesselVisual.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/CameraComponent.h"
#include "platform/render/GraphicsLevels.h"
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
  if (meshes.detailCapped)
    LogWarning("vessel model of \"", owner.transform().root()->gameObject().name,
               "\": its look asks for more windows or cargo than a model carries; the rest is left out");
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
  MeshRenderer* bands = AddRenderer(*Child(owner, "WindowBands"), std::move(meshes.windowBands));
  bands->material.SetColor("_EmissionColor", look.windowColor * kWindowBandGlass);
  bands->material.SetFloat("_EmissionStrength", 0);
  bands->SetEnabled(false);
  visual->windowBands_ = bands;

  GameObject* lamps = FoundOrChild(owner, "Lamps");
  auto lampMesh = std::make_shared<const MeshData>(std::move(meshes.lamp));
  constexpr const char* kGroupNames[] = {"ANCHORED", "UNDERWAY", "NOT_UNDER_COMMAND", "NOT_UNDER_COMMAND_UNDERWAY",
                                         "RESTRICTED_MANEUVERABILITY"};
  for (int g = 0; g < 5; ++g) {
    GameObject* group = FoundOrChild(*lamps, kGroupNames[g]);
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
      // A halo that reads from a few cables off, larger on larger ships.
      light->intensity = 2;
      light->range = std::clamp(0.03f * look.length, 2.0f, 6.0f);
      visual->lamps_.push_back({lamp, l.position, l.arc});
    }
    // Dark until the vessel's effects light a configuration.
    group->SetActive(false);
  }
  return visual;
}

void VesselVisual::LateUpdate() {
  const auto glow = [this](float strength) {
    for (MeshRenderer* r : {windows_.get(), windowBands_.get()})
      if (r) r->material.SetFloat("_EmissionStrength", strength);
  };
  ShipController* ship = gameObject().GetComponentInParent<ShipController>();
  if (ship) {
    // The controller switches the emission of the hull material it holds; the
    // windows are that material's glowing part.
    if (ship->diffuseMat) glow(ship->diffuseMat->GetFloat("_EmissionStrength", 0));
  } else if (PropShipController* prop = gameObject().GetComponentInParent<PropShipController>();
             prop && prop->diffuseMat && WeatherSystem::instance) {
    // Traffic: the windows its controller lights by the weather's hour.
    glow(prop->diffuseMat->GetFloat("_EmissionStrength", 0));
  } else {
    // Without a weather system: lit from dusk to dawn.
    const SkyDome* sky = SkyDome::instance.get();
    glow(sky ? NightGlow::Strength(sky->SunDirection().y) : 0.0f);
  }
  ShowLampsByArc();
  ShowWindowsBySize();
  HeelInTurn();
}

void VesselVisual::HeelInTurn() {
  const auto* look = gameObject().GetComponent<VesselLook>();
  const Transform* vessel = transform().parent();
  const float dt = Time::deltaTime();
  if (!look || !vessel || dt <= 0 || look->length < VesselLook::kTurnHeelFromLength) return;
  if (const auto* anim = gameObject().GetComponent<Animation>(); anim && anim->isPlaying()) sunk_ = true;
  if (sunk_) return;
  const Vec3 position = vessel->position();
  Vec3 forward = vessel->forward();
  forward.y = 0;
  if (glm::length(forward) < 1e-3f) return;
  forward = glm::normalize(forward);
  if (placed_) {
    // A teleport (a jump, a new mission) is no turn.
    const Vec3 moved = position - lastPosition_;
    const float speed = glm::dot(moved, forward) / dt;
    const float turned = std::atan2(glm::cross(lastForward_, forward).y, glm::dot(lastForward_, forward));
    const float yawRate = glm::length(moved) < 50 ? turned / dt : 0.0f;
    const float wanted = look->TurnHeel(speed, yawRate);
    constexpr float kHeelTime = 4;  // s for the heel to come most of the way
    heel_ += (wanted - heel_) * (1 - std::exp(-dt / kHeelTime));
    const Quat lean = glm::angleAxis(heel_ * kDeg2Rad, Vec3(0, 0, 1));
    transform().SetLocalRotation(lean);
    LeanWhatStandsOnTheHull(*vessel, lean);
  } else {
    onHull_.clear();
    for (const Ref<Transform>& t : look->onHull)
      if (Transform* on = t.get()) onHull_.push_back({t, on->localPosition(), on->localRotation()});
  }
  lastPosition_ = position;
  lastForward_ = forward;
  placed_ = true;
}

// Each stands where the heeled model carries its upright place: its parent's
// frame is taken in the vessel's, the place turned there as the model is turned
// about its origin (her waterline amidships), and handed back in the parent's frame.
void VesselVisual::LeanWhatStandsOnTheHull(const Transform& vessel, Quat lean) {
  const Quat toVessel = glm::inverse(vessel.rotation());
  const Vec3 pivot = transform().localPosition();
  for (const OnHull& o : onHull_) {
    Transform* t = o.transform.get();
    const Transform* parent = t ? t->parent() : nullptr;
    if (!parent) continue;
    const Quat parentTurn = toVessel * parent->rotation();
    const Vec3 parentPlace = toVessel * (parent->position() - vessel.position());
    const Vec3 place = pivot + lean * (parentPlace + parentTurn * o.position - pivot);
    t->SetLocalPosition(glm::inverse(parentTurn) * (place - parentPlace));
    t->SetLocalRotation(glm::inverse(parentTurn) * lean * parentTurn * o.rotation);
  }
}

void VesselVisual::ShowWindowsBySize() {
  MeshRenderer* panes = windows_.get();
  MeshRenderer* bands = windowBands_.get();
  const Camera* camera = Camera::main();
  if (!panes || !bands || !camera) return;
  // A pane and its gap want a few pixels each; fewer, and some panes catch a
  // pixel's centre while their neighbours miss it, so a row comes out speckled.
  constexpr float kPitchPixels = 8;
  const SceneSize scene = ScaledSceneSize(static_cast<int>(Camera::pixelSize.x), static_cast<int>(Camera::pixelSize.y),
                                          CurrentGraphicsLevel().renderScale, CurrentGraphicsLevels().smallestSceneHeight);
  const float pixel = 2 * std::tan(camera->fieldOfView * 0.5f * kDeg2Rad) / static_cast<float>(std::max(scene.height, 1));
  const float distance = glm::length(camera->transform().position() - transform().position());
  const bool asBands = distance * pixel * kPitchPixels > kWindowPanePitch;
  panes->SetEnabled(!asBands);
  bands->SetEnabled(asBands);
}

void VesselVisual::ShowLampsByArc() {
  const Camera* camera = Camera::main();
  if (!camera) return;
  const Vec3 eye = transform().InverseTransformPoint(camera->transform().position());
  for (const Lamp& lamp : lamps_) {
    GameObject* o = lamp.object.get();
    if (!o || !o->activeInHierarchy() || lamp.arc == LampArc::ALL_ROUND) continue;
    // Bearings are the ship's, from her centreline abreast the lamp: seen from
    // right ahead both sidelights show, as their screens allow.
    const Vec3 seen = eye - Vec3(0, lamp.position.y, lamp.position.z);
    const bool shown = LampSeenFrom(lamp.arc, glm::degrees(std::atan2(seen.x, seen.z)));
    if (auto* r = o->GetComponent<MeshRenderer>()) r->SetEnabled(shown);
    if (auto* l = o->GetComponent<Light>()) l->SetEnabled(shown);
  }
}

BM_REGISTER_COMPONENT(VesselVisual)

// Every vessel look brings its model when it is created.
const bool kLooksBringTheirModels = (VesselLook::buildModel = [](VesselLook& look) { VesselVisual::Build(look); }, true);

}  // namespace bm
