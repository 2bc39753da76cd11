/*
 * Replaces the ship standing in the menu when the stored selection differs from the last one
 * handled. Spawn takes the name from PlayerPrefsManager, so a new choice must be stored before the
 * call. The camera distance is looked up by the name of the loaded template.
 */
#include "menu/MenuShipSpawner.h"

#include "camera/CameraController.h"
#include "persistence/PlayerPrefsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Template.h"

namespace bm {

int MenuShipSpawner::CameraDistance(std::string_view shipId) const {
  // The first matching entry wins if a vessel is listed twice.
  for (const VesselCameraDistance& d : cameraDistances)
    if (d.vessel == shipId) return d.distance;
  return cameraDistance;
}

void MenuShipSpawner::Awake() {
  instance = this;
  // The menu's layout is a template; the quay's spawn point is the scene's.
  if (!spawnPoint.get())
    if (GameObject* at = FindWithTag("SpawnPoint")) spawnPoint = &at->transform();
}

void MenuShipSpawner::Spawn() {
  previous = selected;
  selected = PlayerPrefsManager::SelectedShip();
  if (selected == previous) return;
  auto ship = Resources::LoadTemplate(path + selected);
  if (!ship) return;  // the resource store has named the missing vessel
  // Destroyed only once the new template has loaded, so a missing vessel leaves the old copy
  // standing.
  if (GameObject* old = shipOnScene.get()) Engine::Current().Destroy(old);
  const Transform* at = spawnPoint.get();
  const Vec3 p = at ? at->position() : Vec3(0);
  const Quat r = at ? at->rotation() : Quat(1, 0, 0, 0);
  const Json& own = ship->object();
  // Height comes from the template, x and z from the spawn point: a template at y 2 and a spawn
  // point at y 5 give a copy at y 2. Without a valid numeric position it is 0.
  const float y = own.contains("position") && own["position"].is_array() && own["position"].size() == 3 &&
                          own["position"][1].is_number()
                      ? own["position"][1].get<float>()
                      : 0.0f;
  shipOnScene = Instantiate(*ship, Vec3(p.x, y, p.z), r);
  ++spawnCount;
  if (CameraController* camera = CameraController::instance.get()) camera->SetupMenu(CameraDistance(ship->name()));
}

BM_REGISTER_COMPONENT(MenuShipSpawner)

}  // namespace bm
