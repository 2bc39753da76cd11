/*
 * Fills in what a running scene lacks for drawing, then passes weather changes on to it. Each
 * frame runs the camera and sky steps, sometimes a model pass, and the weather step last, so a sky
 * made this frame gets its hour and preset in the same frame. Every dressing step first checks for
 * what it would add, so repeating it is harmless.
 */
#include "visuals/SceneDresser.h"

#include "camera/CameraController.h"
#include "ocean/OceanManagerNew.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/CameraComponent.h"
#include "platform/render/LensFlare.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OceanRenderer.h"
#include "platform/render/SkyAnimation.h"
#include "platform/render/SkyDome.h"
#include "platform/render/SkyTime.h"
#include "world/WorldShape.h"
#include "vessel/VesselLook.h"
#include "visuals/VesselVisual.h"
#include "visuals/WeatherLook.h"
#include "visuals/WorldShapeModel.h"
#include "weather/WeatherSystem.h"

namespace bm {

void SceneDresser::Render() {
  DressCamera();
  DressSea();
  DressSky();
  // New models come with new objects; a full look is cheap but not free.
  ++frames_;
  // The count misses equal gains and losses: one object destroyed and one created leaves it
  // unchanged. The pass on every 30th frame picks those up.
  if (engine_->objectCount() != objectsSeen_ || frames_ % 30 == 0) {
    // Stored before the pass, so objects created during it change the count and bring another pass
    // next frame.
    objectsSeen_ = engine_->objectCount();
    DressModels();
  }
  FollowWeather();
}

void SceneDresser::DressCamera() {
  if (Camera::main()) return;
  if (CameraController* controller = CameraController::instance.get())
    if (!controller->gameObject().GetComponent<Camera>()) controller->gameObject().AddComponent<Camera>();
}

void SceneDresser::DressSea() {}

void SceneDresser::DressSky() {
  if (SkyDome::instance) return;
  // The sky lives with the weather (and so survives scene changes with it).
  WeatherSystem* weather = WeatherSystem::instance.get();
  GameObject* sky = CreateGameObject("Sky", weather ? &weather->gameObject().transform() : nullptr);
  if (!weather) DontDestroyOnLoad(sky);
  auto* dome = sky->AddComponent<SkyDome>();
  if (weather) dome->SetHour(weather->GetTime());
  sky->AddComponent<SkyTime>();
  dome->animation = sky->AddComponent<SkyAnimation>();
  sky->AddComponent<LensFlare>();
  // Forgets what was last sent, so FollowWeather applies both values again now that the dome is
  // new.
  weatherHour_ = -1;
  weatherPreset_ = -1;
}

void SceneDresser::DressModels() {
  // The VesselVisual itself marks a look as done; without this test each pass would build again.
  for (VesselLook* look : FindObjectsOfType<VesselLook>())
    if (!look->gameObject().GetComponent<VesselVisual>()) VesselVisual::Build(*look);
  for (WorldShape* shape : FindObjectsOfType<WorldShape>())
    if (!shape->gameObject().GetComponent<MeshRenderer>()) DressWorldShape(*shape);
}

void SceneDresser::FollowWeather() {
  WeatherSystem* weather = WeatherSystem::instance.get();
  SkyDome* sky = SkyDome::instance.get();
  if (!weather || !sky) return;
  if (weather->GetTime() != weatherHour_) {
    weatherHour_ = weather->GetTime();
    sky->SetHour(weatherHour_);
  }
  // The look is applied only when the preset changes, not every frame.
  if (const int preset = static_cast<int>(weather->weather); preset != weatherPreset_) {
    weatherPreset_ = preset;
    ApplyWeatherLook(WeatherName(preset));
  }
  // The sun's flare shows from 06:00 to 17:59.
  if (LensFlare* flare = LensFlare::instance.get()) {
    const int h = sky->WholeHour();
    flare->SetEnabled(h >= 6 && h <= 17);
  }
}

}  // namespace bm
