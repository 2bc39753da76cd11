/*
 * Connects the player's vessel to the engine, the HUD and the world around it. Awake builds the
 * Ship from the catalogue entry and the rigid body; if either is lacking, ship stays null and the
 * frame, physics and command methods check for that. Contacts run from impact speed through damage
 * to the alert and the emergency stop, which goes through the same StopMovement as a command.
 */
#include "vessel/ShipController.h"

#include "audio/SoundsManager.h"
#include "hud/HudManager.h"
#include "missions/MissionManagerNew.h"
#include "persistence/PlayerPrefsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "scene/GameMode.h"
#include "scene/Loader.h"
#include "traffic/PropShipController.h"
#include "vessel/ShipRules.h"
#include "weather/WeatherSystem.h"

namespace bm {

namespace {

// A created copy is named after its template with a suffix in parentheses.
std::string IdOf(const std::string& name) { return name.substr(0, name.find('(')); }

}  // namespace

void ShipController::Awake() {
  instance = this;
  // "Tug(Clone)" becomes "Tug"; a name without a parenthesis is kept whole, because find then
  // returns npos.
  shipName = IdOf(gameObject().name);
  if (Loader* loader = Loader::instance.get()) shipItem = loader->LoadShip(shipName);
  if (!rb) rb = GetComponent<Rigidbody>();
  if (!shipItem) {
    LogError("ShipController: vessel \"", shipName,
             "\" is not in the ship catalogue (resource Ships); it cannot sail");
    return;
  }
  if (!rb) {
    LogError("ShipController: vessel \"", shipName, "\" has no rigid body; it cannot sail");
    return;
  }
  ship = std::make_unique<Ship>(rb.get(), shipItem->mass, shipItem->maxSpeed, centerOfMass, special,
                                buoyancyPointsOffset, buoyancyOffsetY, angularVelocity, backParticles,
                                centerParticle, buoyancyCurve, buoyancyPoints, anim);
  myTransform = ship->myTransform;
}

void ShipController::Start() { Lights(); }

void ShipController::Update() {
  if (ship) ship->CustomUpdate();
  // The timer starts at 5 s by default against a rate of 10 s, so the first refresh after Start
  // comes after about 5 s and later ones about 10 s apart.
  updateLightTime += Time::deltaTime();
  if (updateLightTime > updateLightRate) {
    updateLightTime = 0;
    Lights();
  }
}

void ShipController::FixedUpdate() {
  if (ship) ship->CustomFixedUpdate();
}

Ship::Thrust ShipController::ChangeThrust(int dir) {
  if (!ship) return Ship::Thrust::OFF;
  // Saved before the step so that ShipEffectsController::Update sees the two levels differ and
  // reports a thrust change.
  ship->previousThrust = ship->thrust;
  ship->thrust = ShipRules::StepThrust(ship->thrust, dir);
  return ship->thrust;
}

void ShipController::ChangeHeading(int dir) {
  if (ship) ship->sideDir = ShipRules::HelmFor(dir, ship->SpeedKnot());
}

Ship::Thrust ShipController::StopMovement() {
  if (ship) {
    // Makes Ship::CustomUpdate brake the hull itself instead of leaving it to water drag. The flag
    // is not cleared here, so a later return to OFF brakes just as hard.
    ship->fastStopShip = true;
    ship->thrust = Ship::Thrust::OFF;
  }
  // Raised even when there is no ship, so listeners hear of every stop command.
  onStopMovement.Raise();
  return Ship::Thrust::OFF;
}

void ShipController::ChangePos(Vec3 position, Quat rotation, bool useMyPosY) {
  Transform& t = transform();
  // Must come before the move: while the body is kinematic, Ship::PreventFlip adopts the new place
  // as the anchor spot instead of drawing an anchored vessel back to the old one.
  if (rb) rb->SetKinematic(true);
  if (useMyPosY) position.y = t.position().y;
  t.SetRotation(rotation);
  t.SetPosition(position);
  StartRoutine(DisableKinematic());
}

Routine ShipController::DisableKinematic() {
  co_await WaitSeconds{0.2f};
  // Checked again because the body may have gone during the wait.
  if (rb) rb->SetKinematic(false);
}

void ShipController::Lights() {
  if (!diffuseMat) return;
  std::optional<float> hour;
  // Without a weather system the hour stays empty, and HullEmission has to cope with that.
  if (WeatherSystem* weather = WeatherSystem::instance.get()) hour = weather->GetTime();
  diffuseMat->SetFloat("_EmissionStrength", ShipRules::HullEmission(hour));
}

void ShipController::OnCollisionEnter(const Collision& collision) {
  const float damage = ShipRules::ImpactSpeed(collision.relativeVelocity, collision.normal);
  const ShipRules::ContactResponse response = ShipRules::ForContact(damage);
  if (response.impactSound)
    if (SoundsManager* sounds = SoundsManager::instance.get()) sounds->PlayImpact();
  // The impact speed serves as the damage. Damage comes after the null test so that every hit
  // lands, and it returns true on each hit once life is used up; the handle test keeps those from
  // starting another alert.
  if (ship && ship->Damage(damage) && !destroyedSoundsCoroutine)
    destroyedSoundsCoroutine = StartRoutine(DestroyedSounds());
  if (response.emergencyStop) {
    StopMovement();
    GameObject* other = collision.gameObject;
    if (other && other->CompareTag("PropShip"))
      if (auto* prop = other->GetComponent<PropShipController>()) prop->StopShip();
  }
}

Routine ShipController::DestroyedSounds() {
  if (SoundsManager* sounds = SoundsManager::instance.get()) sounds->PlaySound(SoundsManager::SoundType::ALERT_02);
  co_await WaitSeconds{11};
  // Looked up afresh, since the manager may have disappeared during the 11 s pause.
  if (SoundsManager* sounds = SoundsManager::instance.get()) sounds->PlaySound(SoundsManager::SoundType::ALERT_01);
}

void ShipController::OnTriggerEnter(Collider& other) {
  GameObject& go = other.gameObject();
  if (go.CompareTag("Port")) {
    // Ports are discovered only in free sailing; in other modes the trigger does nothing.
    if (PlayerPrefsManager::GameModeSelected() != static_cast<int>(GameMode::FREE_SAILING)) return;
    const Transform* parent = go.transform().parent();
    if (!parent) return;  // a port trigger stands under its port object
    const std::string port = IdOf(parent->gameObject().name);
    // Leaving here for a known port keeps the notification from appearing on every visit.
    if (PlayerPrefsManager::IsPortUnlocked(port)) return;
    PlayerPrefsManager::SetPortUnlocked(port);
    if (HudManager* hud = HudManager::instance.get()) hud->ShowNotification("Discovered " + port);
  } else if (go.CompareTag("Waypoint")) {
    // A waypoint is identified by its position among its siblings, so reordering them changes what
    // is reported. OnTriggerExit uses the same index, which lets an exit be matched to its entry.
    if (MissionManagerNew* missions = MissionManagerNew::instance.get())
      missions->WaypointEnter(go.transform().GetSiblingIndex());
  }
}

void ShipController::OnTriggerExit(Collider& other) {
  GameObject& go = other.gameObject();
  if (go.CompareTag("Waypoint"))
    if (MissionManagerNew* missions = MissionManagerNew::instance.get())
      missions->WaypointExit(go.transform().GetSiblingIndex());
}

void ShipController::OnDestroy() {
  // ShipEffectsController::Start fills in this reference, so the effects object goes away together
  // with the vessel.
  if (GameObject* effects = shipEffectsObj.get()) Destroy(effects);
}

BM_REGISTER_COMPONENT(ShipController)

}  // namespace bm
