/*
 * Lays command-line choices over the game's own start. BeforeScene sets the values that must be in
 * place before a scene loads; AfterFrame handles weather, hour and sailing, which need live
 * objects. The loader's event links the two: it raises a flag that the next AfterFrame consumes.
 */
#include "app/StartOverrides.h"

#include <utility>

#include "platform/core/Engine.h"
#include "scene/Loader.h"
#include "platform/render/SkyDome.h"
#include "hud/HudManager.h"
#include "traffic/AIManager.h"
#include "traffic/PathFollow.h"
#include "vessel/ShipController.h"
#include "weather/WeatherLook.h"
#include "weather/WeatherSystem.h"

namespace bm {

StartOverrides::StartOverrides(const LaunchOptions& options) : options_(options) {}

// The callback captures this object, so it must not outlive it.
StartOverrides::~StartOverrides() { Loader::onLoadDone.Unsubscribe(this); }

void StartOverrides::BeforeScene() const {
  if (options_.hour) SkyDome::hourOverride = *options_.hour;
  if (options_.traffic) AIManager::shipCountOverride = *options_.traffic;
  if (options_.noRouteTraffic) PathFollow::routesEmpty = true;
  Loader::onLoadDone.Subscribe(this, [this] { loadDone_ = true; });
}

void StartOverrides::AfterFrame(const Engine& engine) const {
  // Read and cleared in one step, so a load counts for one frame: one that ends at 10 s still gets
  // the weather put on once.
  const bool justLoaded = std::exchange(loadDone_, false);
  if (engine.time() > kSetUpSeconds && !justLoaded) {
    ShipController* controller = ShipController::instance.get();
    if (options_.underWay && !sailing_ && controller && controller->ship) {
      // Latched, so a later stop or anchoring is left alone.
      sailing_ = true;
      controller->ship->anchored = false;
      // Through the HUD's lever when there is one, so its display follows.
      HudManager* hud = HudManager::instance.get();
      // At most three steps, even if the thrust never reaches MAX.
      for (int step = 0; step < 3 && controller->ship->thrust != Ship::Thrust::MAX; ++step) {
        if (hud) hud->ThrustStep(+1);
        else controller->ChangeThrust(+1);
      }
    }
    return;
  }
  WeatherSystem* weather = WeatherSystem::instance.get();
  if (!weather) return;
  if (options_.hour && weather->GetTime() != *options_.hour) weather->SetTime(*options_.hour, true);
  for (int w = 0; w <= static_cast<int>(WeatherSystem::Weather::DEFAULT); ++w) {
    const auto wanted = static_cast<WeatherSystem::Weather>(w);
    // Put on again after each load: the scene's own sea came with it.
    if (WeatherName(w) == options_.weather && (justLoaded || weather->weather != wanted)) weather->SetWeather(wanted);
  }
}

}  // namespace bm
