#pragma once
// The sailing world around the player's ship. Once a second it shows only the land
// tiles within 20 km of the ship, finds the port anchor nearest to the ship,
// creates that port's harbour model ("Ports/<region>/<port>") when it is not
// there yet (removing the previous one), and removes the model again once the ship
// is more than 5 km from it; a model that would stand farther off than that is not
// made at all.
//
// It also holds the port directory: the anchors of each region (in the fixed
// region order of kRegionNames), their berths, and the open-water start.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "world/PortDirectory.h"

namespace bm {

struct DistanceAndIndex {
  float distance = 0;  // m
  int index = 0;
  DistanceAndIndex() = default;
  DistanceAndIndex(float d, int i) : distance(d), index(i) {}
};

class EnvironmentSpawner : public Component {
  BM_COMPONENT(EnvironmentSpawner)
 public:
  // Index in listPorts -> region name used in resource paths.
  static constexpr std::array<std::string_view, 7> kRegionNames = {
      "Asia", "Australia", "Europe", "NorthAmerica_01", "NorthAmerica_02", "Africa", "SouthAmerica"};
  static constexpr float kTileShowDistance = 20000;  // m

  static inline Ref<EnvironmentSpawner> instance;

  Vec3 playerPos{0};                        // the ship at the last update
  std::vector<Ref<Transform>> worldTransform;  // the land tiles
  std::vector<Ref<GameObject>> worldObj;    // the same tiles, shown and hidden
  std::vector<Ports> listPorts;             // in region order
  Ref<Transform> oceanSpawnPoint;           // start of a voyage in open water
  DistanceAndIndex distIndex;
  float updateRate = 1;  // s between updates
  float updateTime = 0;  // s since the last update
  bool hasPort = false;  // a harbour model stands
  Ref<Transform> instancedTransform;  // the harbour model
  int distSpawnPort = 5000;  // m beyond which the harbour model is removed
  bool canSpawn = true;
  Ref<Transform> portToSpawn;  // the nearest anchor of the last port step
  std::string portName;        // its region name
  float previousDist = 0;      // m, nearest anchor so far in the running port step

  template <class V>
  void VisitFields(V& v) {
    v("worldTransform", worldTransform);
    v("listPorts", listPorts);
    v("oceanSpawnPoint", oceanSpawnPoint);
    v("updateRate", updateRate, Range{0.01, 3600});
    v("distSpawnPort", distSpawnPort, Range{0, 1000000});
  }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // One update with the ship at `shipPosition`: the world step, then the port step.
  void UpdateAt(Vec3 shipPosition);

 private:
  void WorldStep();
  void PortStep();
  void ChooseNearestAnchor();
  void CreatePortModel();
};

}  // namespace bm
