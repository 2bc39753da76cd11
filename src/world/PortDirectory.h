#pragma once
// The port directory's records: the berths of one port, and the anchors of one
// region with their berths (entry j of spawnPoints belongs to anchor j).
#include <vector>

#include "platform/core/Fields.h"

namespace bm {

struct SpawnPoint {
  std::vector<Ref<Transform>> listSpawnPoint;  // ordinary berths
  Ref<Transform> spawnPointSpecial;            // berth for special vessels

  template <class V>
  void VisitFields(V& v) {
    v("listSpawnPoint", listSpawnPoint);
    v("spawnPointSpecial", spawnPointSpecial);
  }
};

struct Ports {
  std::vector<Ref<Transform>> portTransform;  // one anchor per port, named after it
  std::vector<SpawnPoint> spawnPoints;

  template <class V>
  void VisitFields(V& v) {
    v("portTransform", portTransform);
    v("spawnPoints", spawnPoints);
  }
};

}  // namespace bm
