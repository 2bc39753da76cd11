#pragma once
// Puts a copy of the selected vessel on the menu's quay and sets the menu
// camera's distance for it.
#include <string>
#include <string_view>

#include "platform/core/ComponentRegistry.h"

namespace bm {

// The menu camera's distance for a vessel; 80 for a name the table lacks.
int MenuCameraDistance(std::string_view shipId);

class MenuShipSpawner : public Component {
  BM_COMPONENT(MenuShipSpawner)
 public:
  static inline Ref<MenuShipSpawner> instance;
  Ref<Transform> spawnPoint;
  std::string path = "Ships/";
  std::string selected, previous;
  Ref<GameObject> shipOnScene;
  int spawnCount = 0;  // copies made, for the run summary

  template <class V>
  void VisitFields(V& v) {
    v("spawnPoint", spawnPoint);
    v("path", path);
  }

  void Awake() override;
  void Spawn();
};

}  // namespace bm
