#pragma once
// Moves one ship or airplane along an authored path: the children of this object
// are the waypoints (a waypoint with exactly three children is a curve: start,
// control point, end). On its first frame it samples the path, creates the mover
// from `currentShip` at waypoint 0 and, for a ship, hands itself to the ship's
// PropShipController, which then leaves the moving to the path. Every frame the
// mover goes straight towards the next point at a speed easing towards
// `targetSpeed`, turning gradually towards each leg. Ships keep a fixed height per
// model and may loop; airplanes fly the points in three dimensions and start over
// after a pause at the last one.
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"

namespace bm {

class PathFollow : public Component {
  BM_COMPONENT(PathFollow)
 public:
  enum class Type : int { SHIP = 0, AIRPLANE = 1 };

  Type type = Type::SHIP;
  TemplateRef currentShip;  // the mover to create
  std::vector<Ref<Transform>> listWaypoints;
  std::vector<Vec3> listPoints;  // the sampled path, world metres
  int indexWaypoint = 1;         // the point being approached
  Ref<Transform> propTransform;  // the mover once created
  float waitToInitialize = 0;    // s after the first frame before moving
  float waitTime = 0;            // s since the first frame
  float targetSpeed = 20;        // m/s
  float angleSpeed = 0.5f;       // turning blend per second
  float _speed = 0;              // m/s
  bool loop = false;             // ships: start over at the end
  bool instantLoop = false;      // ships: jump back to the start at the end
  float waitToLoop = 0;          // s, airplanes: pause at the last point
  float timeToLoop = 0;          // s spent there so far
  Vec3 targetRotation{0};        // the last leg, backwards, height zeroed
  float posY = 0;                // m: ships' origin height, airplanes' creation height
  bool stopShip = false;         // a stop is in progress
  float timeToRestartRate = 20;  // s from the stop request to sailing on
  float timeToRestart = 0;       // s since the stop request
  bool givingWay = false;        // slowing for, or lying before, a ship close ahead
  int numPoints = 5;             // samples per curve waypoint

  template <class V>
  void VisitFields(V& v) {
    v("pathType", type);  // "type" names the component in a template
    v("currentShip", currentShip);
    v("waitToInitialize", waitToInitialize, Range{0, 3600});
    v("targetSpeed", targetSpeed, Range{0, 200});
    v("angleSpeed", angleSpeed, Range{0, 100});
    v("loop", loop);
    v("instantLoop", instantLoop);
    v("waitToLoop", waitToLoop, Range{0, 3600});
    v("timeToRestartRate", timeToRestartRate, Range{0, 3600});
    v("numPoints", numPoints, Range{1, 1000});
  }

  // Rebuilds the waypoints and points from the current children.
  void UpdateBezier();
  // The ship slows to a halt and sails on timeToRestartRate s after the call.
  void StopShip();

  // Whether `other` lies close ahead of a ship at `at` heading along `bow`: within
  // kGiveWayAhead along her course and kGiveWayBeam either side of it.
  static bool CloseAhead(Vec3 at, Vec3 bow, Vec3 other);
  static constexpr float kGiveWayAhead = 400;  // m
  static constexpr float kGiveWayBeam = 100;   // m

  // The height a ship model's origin keeps on its path (0 for other models).
  static float ShipHeight(const std::string& templateName);
  // Set for a run (--no-route-traffic): the routes stay empty, no mover is created.
  static inline bool routesEmpty = false;

  void Start() override;
  void Update() override;

 private:
  void ShipMovement(float dt);
  void AirplaneMovement(float dt);
  void MoveTowardsTarget(Transform& t, Vec3 target, float dt);
  void EaseHeading(Transform& t, float dt);
  bool ShipCloseAhead(const Transform& t) const;
  bool hasPath() const { return listPoints.size() >= 3; }  // the first leg needs P[1] and P[2]
};

BM_ENUM_NAMES(PathFollow::Type, {"SHIP", PathFollow::Type::SHIP}, {"AIRPLANE", PathFollow::Type::AIRPLANE});

}  // namespace bm
