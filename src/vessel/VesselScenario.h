#pragma once
// A vessel on the sea in an engine of its own: the ship catalogue, the wave field
// (when a sea is given) and one vessel created from its template "Ships/<id>".
// Shared by the sea trials and the tests, so both drive the same scene.
#include <functional>
#include <optional>
#include <string>

#include "ocean/OceanManagerNew.h"
#include "ocean/WaveSettings.h"
#include "platform/core/Engine.h"
#include "vessel/ShipController.h"

namespace bm {

class VesselLook;

class VesselScenario {
 public:
  static constexpr double kFrame = 1.0 / 30.0;

  VesselScenario(const std::string& vesselId, const std::optional<WaveSet>& sea, Vec3 position = Vec3(0),
                 Quat rotation = Identity());
  VesselScenario(const VesselScenario&) = delete;
  VesselScenario& operator=(const VesselScenario&) = delete;

  // The vessel was built and has its Ship.
  bool ok() const { return controller_ && controller_->ship && controller_->rb; }

  Engine& engine() { return engine_; }
  ShipController& controller() { return *controller_; }
  Ship& ship() { return *controller_->ship; }
  Rigidbody& rb() { return *controller_->rb; }
  Transform& hull() { return controller_->transform(); }
  OceanManagerNew* ocean() { return ocean_; }
  const VesselLook* look() const { return look_; }

  float time() const { return static_cast<float>(engine_.time()); }
  float speed();           // horizontal, m/s
  float yaw();             // degrees, [0, 360)
  float pitch();           // degrees, signed
  float roll();            // degrees, signed
  float waterHeightHere();  // under the hull's origin; 0 without waves

  // Runs frames for `seconds`, or until `done` holds; false when the time ran out first.
  bool Run(float seconds, const std::function<bool()>& done = {});
  // Full ahead at the given steady speed with the helm's speed factor built up,
  // underway for 20 s.
  void SteadyAhead(float topSpeed);

 private:
  Engine engine_;  // first: the scene's objects are created on it
  OceanManagerNew* ocean_ = nullptr;
  ShipController* controller_ = nullptr;
  const VesselLook* look_ = nullptr;
};

}  // namespace bm
