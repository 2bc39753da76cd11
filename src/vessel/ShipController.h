#pragma once
// The player's vessel: builds its Ship from the catalogue entry and drives it
// every frame and physics step; the HUD's command surface (thrust, heading,
// stop); moves the vessel without physics; turns contacts into damage, sounds
// and emergency stops, and trigger volumes into port discoveries and waypoint
// reports; switches the hull's light emission with the hour.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Animation.h"
#include "platform/core/AnimationCurve.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Event.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "catalogue/ShipItem.h"
#include "vessel/Ship.h"
#include "vessel/ShipEffectsController.h"

namespace bm {

class ShipController : public Component {
  BM_COMPONENT(ShipController)
 public:
  static inline Ref<ShipController> instance;
  // Raised by StopMovement, after the thrust is OFF.
  static inline Event<> onStopMovement;

  Ref<ShipEffectsController> shipEffectsController;
  std::unique_ptr<Ship> ship;  // absent when the vessel is not in the catalogue
  Ref<Rigidbody> rb;
  Ref<Transform> centerOfMass;
  Ref<GameObject> shipEffectsObj;  // destroyed with the controller
  Ref<Transform> myTransform;
  std::optional<ShipItem> shipItem;
  bool special = false;  // stronger helm, and the port's special berth
  std::string shipName;  // vessel id: the object's name up to its first "("
  float buoyancyPointsOffset = 150;
  float buoyancyOffsetY = -5;
  std::vector<Ref<Transform>> backParticles;
  Ref<Transform> centerParticle;
  std::vector<Ref<Transform>> listCameraPos;  // cabin, outside 1, outside 2, ...
  float updateLightRate = 10;  // s between emission refreshes
  float updateLightTime = 5;   // s accumulated towards the next one
  // The hull material whose "_EmissionStrength" follows the hour; set by whoever
  // builds the hull's renderer. May be absent.
  std::shared_ptr<Material> diffuseMat;
  std::vector<Ref<Transform>> buoyancyPoints;
  float angularVelocity = 0.1f;
  AnimationCurve buoyancyCurve;
  Ref<Animation> anim;
  RoutineHandle destroyedSoundsCoroutine;

  template <class V>
  void VisitFields(V& v) {
    v("shipEffectsController", shipEffectsController);
    v("rb", rb);
    v("centerOfMass", centerOfMass);
    v("shipEffectsObj", shipEffectsObj);
    v("special", special);
    v("buoyancyPointsOffset", buoyancyPointsOffset, Range{-10000, 10000});
    v("buoyancyOffsetY", buoyancyOffsetY, Range{-1000, 1000});
    v("backParticles", backParticles);
    v("centerParticle", centerParticle);
    v("listCameraPos", listCameraPos);
    v("updateLightRate", updateLightRate, Range{0.01, 3600});
    v("updateLightTime", updateLightTime, Range{0, 3600});
    v("buoyancyPoints", buoyancyPoints, Count{5, 5});
    v("angularVelocity", angularVelocity, Range{0, 100});
    v("buoyancyCurve", buoyancyCurve, Count{2, 64});
    v("anim", anim);
  }

  // Steps the thrust level by `dir` (+1 or -1) within BACKWARD..MAX; returns the new level.
  Ship::Thrust ChangeThrust(int dir);
  // -1 turn to port, 0 stop turning, +1 turn to starboard; mirrored going astern.
  void ChangeHeading(int dir);
  // Brakes hard from now on whenever the thrust is OFF, and sets it OFF.
  Ship::Thrust StopMovement();
  // Places the vessel without physics; the body is kinematic for the next 0.2 s.
  void ChangePos(Vec3 position, Quat rotation, bool useMyPosY);
  // Refreshes the hull emission from the hour of the day.
  void Lights();

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnDestroy() override;

 private:
  Routine DisableKinematic();
  Routine DestroyedSounds();
};

}  // namespace bm
