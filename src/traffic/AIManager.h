#pragma once
// Keeps up to ten traffic ships around the player's ship. Every 20 s it removes the
// ships that have fallen far behind off screen, then refills each empty slot with a
// new traffic ship at a random point of a ring around the player, in a 260 degree
// sector centred on the player's heading (never astern). A point is taken only when
// nothing tagged touches it: the spawner's own box trigger is moved there and a
// physics step reports what it overlaps; another point is drawn otherwise. Points in
// or near waters the scene keeps clear of (KeepClearWaters) are turned down too.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"

namespace bm {

class BoxCollider;

class AIManager : public Component {
  BM_COMPONENT(AIManager)
 public:
  std::vector<Ref<GameObject>> spawnedObjs;  // one slot per ship; a destroyed ship leaves it empty
  std::vector<std::string> shipNames = {"Derom", "Griffin", "Emma_Jearsk"};
  std::string path = "ShipsProps/";
  int shipTargetCount = 10;
  float targetRadius = 4000;  // m
  Ref<Transform> myTransform;
  Ref<BoxCollider> boxCollider;  // the placement probe
  RoutineHandle spawnRoutine;
  int spawnAngleOffset = 130;  // degrees either side of the heading
  bool firstSpawn = true;      // the first complete filling uses half the radius
  int frame = 0;
  bool validPos = true;
  float spawnRate = 20;  // s between spawn runs
  int removedStuck = 0;  // culled ships that had once stood still for over a minute
  // m round the place the player's ship is moved to (jump travel) kept clear of this
  // spawner's ships: she arrives in clear water, not on top of one.
  float arrivalClearance = 500;
  // Set for a run (--traffic N): the number of ships every spawner keeps, in place
  // of its authored shipTargetCount.
  static inline std::optional<int> shipCountOverride;

  template <class V>
  void VisitFields(V& v) {
    v("shipNames", shipNames);
    v("path", path);
    v("shipTargetCount", shipTargetCount, Range{0, 50});
    v("targetRadius", targetRadius, Range{0, 100000});
    v("spawnAngleOffset", spawnAngleOffset, Range{0, 360});
    v("spawnRate", spawnRate, Range{0.1, 3600});
    v("arrivalClearance", arrivalClearance, Range{0, 10000});
  }

  // A point at `radius` m from `player` at `angle` degrees (from +x towards +z).
  static Vec3 RingPoint(Vec3 player, float angleDegrees, float radius);
  // The heading angle (from +x towards +z) of a ship whose yaw is `yaw` degrees.
  static float HeadingAngle(float yaw) { return 90 - yaw; }
  // Whether a viewport point is on screen.
  static bool OnScreen(Vec3 viewport);
  // The model for a draw b of 0..100.
  static int ModelIndex(int b);

  // Restarts the spawn routine.
  void CallSpawnController();
  // The ships alive in the slots.
  int LiveShips() const;
  // The player's ship is about to be put at `arrival`: this spawner's ships within
  // arrivalClearance of it (over the sea, height aside) are taken away; their slots
  // are filled again at the next spawn run, on the ring round her.
  void ClearArrival(Vec3 arrival);

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;

 private:
  Routine SpawnController();
  void Cull(Vec3 player);
  // Destroys the ship of a slot and empties it.
  void TakeAway(Ref<GameObject>& slot);
  void Touched(Collider& other);

  unsigned long long physicsSteps_ = 0;
};

}  // namespace bm
