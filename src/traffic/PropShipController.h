#pragma once
// A traffic ship. In free mode it floats and sails on the motion model every ship
// shares (Ship), built from its catalogue entry: once a second it casts three
// obstacle rays ahead and throttles, reverses and steers by what they meet, speeds
// up one thrust level per clear test, and now and then makes a random 5 s turn. In
// path mode (a PathFollow has set `pathFollow`) the path moves it, and it only
// switches its wake by whether it moved. In both modes its windows light up at night.
//
// The obstacle tests alternate their layers: every layer but 9, then layer 9 alone
// (the traffic's keep-out zones off the coasts, which only these rays see), and so on.
// When neither this test's rays nor the last one's met anything, a ship near waters
// the scene keeps clear of (a mission's route, KeepClearWaters) and heading into
// them slows and turns away.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/ShipItem.h"
#include "platform/core/AnimationCurve.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "vessel/Ship.h"

namespace bm {

class PathFollow;

class PropShipController : public Component {
  BM_COMPONENT(PropShipController)
 public:
  static constexpr std::uint32_t kLayer9 = 1u << 9;

  Ref<Rigidbody> rb;
  std::unique_ptr<Ship> ship;  // absent when the ship is not in the catalogue
  Ref<PathFollow> pathFollow;  // set by a path follower: path mode
  float verifyPosRate = 1;     // s between wake checks in path mode
  float verifyPosTime = 0;
  Vec3 currentPosition{0}, previousPosition{0};
  Ref<Transform> myTransform;
  float startLifetimeValue = 0;  // s given to the wake particles
  std::optional<ShipItem> shipItem;
  int rayDistance = 200;    // m, the forward ray; side rays half, reversing a quarter
  int rayStartOffset = 30;  // m ahead of the origin where the rays start
  std::vector<Ref<Transform>> buoyancyPoints;
  float angularVelocity = 0.1f;
  AnimationCurve buoyancyCurve;
  std::vector<Ref<Transform>> backParticles;
  float buoyancyPointsOffset = 150;
  float buoyancyOffsetY = -5;
  float updateLightRate = 10;  // s between window-light checks
  float updateLightTime = 5;   // so the first check comes after about 5 s
  // The hull material whose "_EmissionStrength" lights the windows (the drawn model
  // takes its windows' glow from it).
  std::shared_ptr<Material> diffuseMat = std::make_shared<Material>();
  std::vector<Ref<MeshRenderer>> navLightMeshRenderer;  // "_IsBigger" set once started
  bool startThrustOff = false;
  // A ship a mission places to be turned by the player: she lies where she is put,
  // engine OFF, her motion model and obstacle tests idle, until the mission orders
  // her on (ForceThrustMin).
  bool waitForOrders = false;
  RoutineHandle headingRoutine;
  float verifyCollRate = 1;  // s of physics time between obstacle tests
  float verifyCollTime = 0;
  Vec3 rayDir{0};
  std::uint32_t layerMask = kLayer9;  // flipped before every test
  bool hitSomething = false;
  Physics::RaycastHit raycastHit;
  std::vector<Ref<ParticleSystem>> listParticles;  // wake switched in path mode
  bool keepingClear = false;  // turning away from waters kept clear (KeepClearWaters)
  bool stopped = false;    // StopShip was ordered at least once
  bool thrustMin = false;  // ForceThrustMin was ordered at least once

  template <class V>
  void VisitFields(V& v) {
    v("rb", rb);
    v("verifyPosRate", verifyPosRate, Range{0.01, 3600});
    v("rayDistance", rayDistance, Range{0, 10000});
    v("rayStartOffset", rayStartOffset, Range{-1000, 1000});
    v("buoyancyPoints", buoyancyPoints);
    v("angularVelocity", angularVelocity, Range{0, 100});
    v("buoyancyCurve", buoyancyCurve, Count{2, 64});
    v("backParticles", backParticles);
    v("buoyancyPointsOffset", buoyancyPointsOffset, Range{-10000, 10000});
    v("buoyancyOffsetY", buoyancyOffsetY, Range{-1000, 1000});
    v("updateLightRate", updateLightRate, Range{0.01, 3600});
    v("updateLightTime", updateLightTime, Range{0, 3600});
    v("navLightMeshRenderer", navLightMeshRenderer);
    v("startThrustOff", startThrustOff);
    v("waitForOrders", waitForOrders);
    v("verifyCollRate", verifyCollRate, Range{0.01, 3600});
    v("layerMask", layerMask);
    v("listParticles", listParticles);
  }

  // The catalogue key of a traffic ship's object name: "Prop_Griffin(Clone)" ->
  // griffin, "Prop_Emma_Jearsk(Clone)" -> emma_jearsk.
  static std::string CatalogueKey(const std::string& objectName);

  // For the mission scripts: MIN ahead, remembering the level before.
  void ForceThrustMin();
  // The player's ship rammed this one: engine OFF; a path ship halts and sails on later.
  void StopShip();
  // Windows lit from 17:00 to 07:00 (by the weather's hour; dark without one).
  void Lights();

  bool pathMode() const { return static_cast<bool>(pathFollow); }

  // A free ship that has stood still for over a minute (against land or a quay).
  static constexpr float kStuckTime = 60;  // s
  float stillTime = 0;  // s the ship has stood still before an obstacle so far
  bool stuck = false;   // it once stood still for over kStuckTime

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  // Once a second in free mode: the three rays and the reactions to their hits.
  void RaycastTest();

 private:
  void ForceThrust(Ship::Thrust t);
  void ChangeThrust(int dir);
  void DoChangeHeading(int dir, int index, bool changeByTime);
  Routine ChangeHeading(int dir, int index, bool changeByTime);
  void RaycastHitBehaviour(int index);
  // After a clear obstacle test: slow ahead and turn away while the ship is within
  // her look-ahead of waters the scene keeps clear of and heads towards them; helm
  // amidships once she heads along or away from them.
  void TurnFromKeptWaters();
  // A ray of the obstacle test or the turn probe: 0 ahead, 1 ahead-right, 2 ahead-left.
  bool CastRay(int index, std::uint32_t mask, Physics::RaycastHit& hit);
  void WakeCheck();
  void CountStill();
  Routine NavigationAI();
  Routine SetupNavLights();

  bool raysHitBefore_ = false;  // the rays of the last obstacle test met something
};

}  // namespace bm
