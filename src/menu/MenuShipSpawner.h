#pragma once
// Puts a copy of the selected vessel on the menu's quay and sets the menu
// camera's distance for it, from the layout's table (written by tools/gen_menu.py
// after each vessel's length).
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ComponentRegistry.h"

namespace bm {

// How far the menu camera stands from one vessel.
struct VesselCameraDistance {
  std::string vessel;
  int distance = 80;
  template <class V>
  void VisitFields(V& v) {
    v("vessel", vessel);
    v("distance", distance, Range{5, 2000});
  }
};

class MenuShipSpawner : public Component {
  BM_COMPONENT(MenuShipSpawner)
 public:
  static inline Ref<MenuShipSpawner> instance;
  Ref<Transform> spawnPoint;
  std::string path = "Ships/";
  std::string selected, previous;
  Ref<GameObject> shipOnScene;
  int spawnCount = 0;  // copies made, for the run summary
  std::vector<VesselCameraDistance> cameraDistances;
  int cameraDistance = 80;  // for a vessel the table lacks

  template <class V>
  void VisitFields(V& v) {
    v("spawnPoint", spawnPoint);
    v("path", path);
    v("cameraDistances", cameraDistances, Count{0, 256});
    v("cameraDistance", cameraDistance, Range{5, 2000});
  }

  // The menu camera's distance for a vessel.
  int CameraDistance(std::string_view shipId) const;
  void Awake() override;
  void Spawn();
};

}  // namespace bm
